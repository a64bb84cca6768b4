/*
 * Turns an exception from a component hook into an error line and, unless the component is already
 * being destroyed, switches that component off.
 */
#include "engine/core/HookGuard.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

void ReportHookFailure(Component& component, const char* hook, const char* what, bool disable) {
    const std::string typeName = TypeRegistry::Global().NameOf(typeid(component));
    const std::string line =
        std::string(hook) + " of " + typeName + " on \"" + component.GetEntity().Name() + "\" failed: " + what;
    if (!disable) {
        Log::Error(line);
        return;
    }
    // Marked before SetEnabled, whose OnDisable may throw too; the mark stands either way.
    component._hookFailed = true;
    Log::Error(line + "; the component is disabled");
    try {
        component.SetEnabled(false);
    } catch (...) {
        Log::Error("OnDisable of " + typeName + " on \"" + component.GetEntity().Name() + "\" failed as well");
    }
}

}  // namespace eng
