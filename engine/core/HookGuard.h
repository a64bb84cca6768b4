#pragma once
#include <exception>

#include "engine/core/Component.h"

namespace eng {

// Logs a hook's failure with the component's type and its entity's name, and disables the component.
void ReportHookFailure(Component& component, const char* hook, const char* what);

// Runs one of a component's hooks for the frame loop. A hook that throws does not end the process or
// the frame: the failure is reported and the component is disabled. Content and wiring mistakes are
// caught at load; this is the last line for a fault that slipped through.
template <class Hook>
void RunHook(Component& component, const char* hookName, Hook&& hook) {
    try {
        hook();
    } catch (const std::exception& e) {
        ReportHookFailure(component, hookName, e.what());
    } catch (...) {
        ReportHookFailure(component, hookName, "unknown exception");
    }
}

}  // namespace eng
