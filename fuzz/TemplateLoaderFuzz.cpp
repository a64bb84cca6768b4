// Any text as a template, scene or asset file: the loader builds it or reports errors, never crashes.
// Instances name the shipped resources, which load from the content folder.
#include "BuildPaths.h"
#include "app/ComponentRegistration.h"
#include "engine/content/JsonFile.h"
#include "engine/content/Resources.h"
#include "engine/content/TemplateLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SilenceLog();
    static const bool rooted = [] {
        game::RegisterAllComponents(eng::TypeRegistry::Global());
        eng::Resources::SetRoot(std::string(LASSODROP_CONTENT_DIR) + "/resources");
        return true;
    }();
    (void)rooted;
    nlohmann::json doc;
    std::string error;
    if (!eng::ParseJson(fuzz::Text(data, size), doc, error)) return 0;
    eng::Scene& prototypes = eng::Resources::PrototypeScene();
    eng::TemplateLoader loader("Fuzz.json", prototypes);
    const auto kind = doc.is_object() ? doc.find("kind") : doc.end();
    if (kind != doc.end() && *kind == "asset") {
        (void)loader.BuildAsset(doc);
    } else {
        eng::Entity& holder = eng::Resources::NewPrototypeHolder("Fuzz");
        if (kind != doc.end() && *kind == "scene")
            (void)loader.BuildScene(doc, holder);
        else
            (void)loader.BuildTemplate(doc, holder);
        prototypes.DestroyImmediate(holder);
    }
    static int runs = 0;
    if (++runs % 1000 == 0) eng::Resources::Clear();
    return 0;
}
