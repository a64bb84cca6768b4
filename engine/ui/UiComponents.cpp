/*
 * Enters the UI component types into the given registry, each under an explicit name. Because the
 * names are string literals, renaming a C++ class leaves its registered name as it was, whereas
 * editing a string changes the name that content has to use. Types are not discovered
 * automatically: a new component needs its header included and its own line here.
 */
#include "engine/ui/UiComponents.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shading.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"

namespace eng::ui {

void RegisterUiComponents(eng::TypeRegistry& registry) {
    eng::RegisterType<eng::ui::Button>(registry, "Button");
    eng::RegisterType<eng::ui::Canvas>(registry, "Canvas");
    eng::RegisterType<eng::ui::CanvasGroup>(registry, "CanvasGroup");
    eng::RegisterType<eng::ui::Image>(registry, "Image");
    eng::RegisterType<eng::ui::MeshView>(registry, "MeshView");
    eng::RegisterType<eng::ui::Slider>(registry, "Slider");
    eng::RegisterType<eng::ui::RectTransform>(registry, "RectTransform");
    eng::RegisterType<eng::ui::Text>(registry, "Text");
}

}  // namespace eng::ui
