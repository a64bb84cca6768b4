#pragma once

namespace eng {
class TypeRegistry;
}

namespace eng::ui {

// Registers the component and asset types of engine/ui/ by their authored names; called once at start-up.
void RegisterUiComponents(eng::TypeRegistry& registry);

}  // namespace eng::ui
