/*
 * Loads the JSON resources found under the content root through the loader that fits their kind
 * and fails on a missing result or a logged error. Further tests instantiate single props and
 * compare the meshes they get with the expected bounds. The fixture has to load the layers and
 * install the layer resolver before the first load. The resource cache is shared by the whole
 * process, so the fixture empties it at the end of each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/content/Resources.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "game/balls/ColliderMesh.h"

namespace {

namespace fs = std::filesystem;

// One file as the tests need it: the path to load it by, and its declared kind, which is empty
// when the file gives none.
struct ContentFile {
    std::string resourcePath;
    std::string kind;
};

std::vector<ContentFile> AllContentFiles() {
    std::vector<ContentFile> files;
    const fs::path root = eng::Resources::Root();
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // Turns a file into the name the loaders take: relative to the root, without extension and
        // with forward slashes on every platform, as in Props/Wall for Props/Wall.json.
        std::string path = fs::relative(entry.path(), root).replace_extension().generic_string();
        std::ifstream in(entry.path());
        // Parsing with exceptions off gives a discarded value for broken text. That is no object,
        // so the kind stays empty and the file is still listed; its failure then shows in the load
        // test under its own path.
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        std::string kind = j.is_object() && j.contains("kind") && j["kind"].is_string() ? j["kind"].get<std::string>() : "";
        files.push_back({path, kind});
    }
    return files;
}

// Sets up what loading needs besides the files. The scene is a reference into the engine, so
// engine must stay declared before it.
class ContentLoadTest : public ::testing::Test {
protected:
    ContentLoadTest() {
        eng::phys::Layers::LoadDefault();
        // The content names layers by text, and the resolver turns a name into its number. The
        // layer table is loaded first so that there is something to look up.
        eng::Resources::SetLayerResolver([](std::string_view name) { return eng::phys::Layers::NameToLayer(name); });
    }
    ~ContentLoadTest() override {
        // The copies in the scene go before the cached resources they were made from.
        scene.Clear();
        eng::Resources::Clear();
    }
    eng::Engine engine;
    eng::Scene& scene = engine.ActiveScene();
};

TEST_F(ContentLoadTest, EveryResourceLoadsWithoutErrors) {
    const auto files = AllContentFiles();
    // Guards against a wrong or empty root, where the loop would check nothing and pass.
    ASSERT_GT(files.size(), 40u);
    // Has to exist before the first load, since it collects the lines logged from here on.
    eng::LogCapture log;
    for (const auto& file : files) {
        SCOPED_TRACE(file.resourcePath);
        // Materials and meshes have their own loaders in RenderAssets; every other kind, also an
        // empty one, goes through Resources and must report Loaded as well.
        if (file.kind == "material") {
            EXPECT_NE(eng::gfx::RenderAssets::LoadMaterial(file.resourcePath), nullptr);
        } else if (file.kind == "mesh") {
            EXPECT_NE(eng::gfx::RenderAssets::LoadMesh(file.resourcePath), nullptr);
        } else {
            eng::Resources::Status status{};
            EXPECT_NE(eng::Resources::Load(file.resourcePath, &status), nullptr);
            EXPECT_EQ(status, eng::Resources::Status::Loaded);
        }
    }
    // The error lines are joined into one text, so a failure prints all of them and not just a
    // count.
    std::string errors;
    for (const auto& line : log.Lines())
        if (line.level == eng::Log::Level::Error) errors += line.text + "\n";
    EXPECT_EQ(errors, "");
}

// Every prop is a solid collider with a visible body of the collider's shape and size.
TEST_F(ContentLoadTest, PropsGetMeshesOfTheirColliders) {
    eng::LogCapture log;
    for (const char* name : {"Wall", "GlassWall", "Ledge", "Post", "Rail", "Block"}) {
        SCOPED_TRACE(name);
        eng::Entity* prototype = eng::Resources::LoadTemplate(std::string("Props/") + name);
        ASSERT_NE(prototype, nullptr);
        // The copy is examined and not the prototype, because the mesh is built when a copy is
        // created.
        eng::Entity& prop = scene.Instantiate(*prototype);
        auto* renderer = prop.GetComponent<eng::gfx::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->SharedMesh(), nullptr);
        const eng::gfx::Mesh& mesh = *renderer->SharedMesh();
        EXPECT_GT(mesh.Triangles().size(), 12u);
        // Lighting needs one normal per vertex.
        EXPECT_EQ(mesh.normals.size(), mesh.vertices.size());
        EXPECT_EQ(renderer->MaterialCount(), 1);
        EXPECT_NE(renderer->SharedMaterial(0), nullptr);
    }
    const eng::gfx::Bounds wall =
        scene.Instantiate(*eng::Resources::LoadTemplate("Props/Wall")).GetComponent<eng::gfx::MeshRenderer>()->SharedMesh()->GetBounds();
    EXPECT_NEAR(wall.extents.x, 0.5f, 1e-3f);
    EXPECT_NEAR(wall.extents.y, 5.f, 1e-3f);
    // No line naming ColliderMesh may have been logged while the props were built.
    EXPECT_FALSE(log.CountContaining("ColliderMesh"));
}

// An override of the collider's size reaches the mesh: the mesh is built when the copy is created.
TEST_F(ContentLoadTest, SideWallsFollowTheirOverriddenSize) {
    eng::Entity* sides = eng::Resources::LoadTemplate("Props/SideWalls");
    ASSERT_NE(sides, nullptr);
    eng::Entity& copy = scene.Instantiate(*sides);
    eng::Entity* left = copy.FindChild("WallL");
    ASSERT_NE(left, nullptr);
    // WallL should reach 21.5 from its centre, against 5 for the plain Wall in the test above. The
    // centre at 0 shows that it grew evenly both ways.
    const eng::gfx::Bounds b = left->GetComponent<eng::gfx::MeshRenderer>()->SharedMesh()->GetBounds();
    EXPECT_NEAR(b.extents.y, 21.5f, 1e-3f);
    EXPECT_NEAR(b.center.y, 0.f, 1e-3f);
}

}  // namespace
