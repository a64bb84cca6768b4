#include "engine/core/HookGuard.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

void ReportHookFailure(Component& component, const char* hook, const char* what) {
    const std::string typeName = TypeRegistry::Global().NameOf(typeid(component));
    Log::Error(std::string(hook) + " of " + typeName + " on \"" + component.GetEntity().Name() + "\" failed: " +
               what + "; the component is disabled");
    try {
        component.SetEnabled(false);
    } catch (...) {
        Log::Error("OnDisable of " + typeName + " on \"" + component.GetEntity().Name() + "\" failed as well");
    }
}

}  // namespace eng
