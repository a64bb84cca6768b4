#pragma once

namespace eng {
class TypeRegistry;
}

namespace eng::gfx {

// Registers the component and asset types of engine/render/ by their authored names; called once at start-up.
void RegisterRenderComponents(eng::TypeRegistry& registry);

}  // namespace eng::gfx
