#pragma once
#include <exception>

#include "engine/core/Component.h"

namespace eng {

// Logs a hook's failure with the component's type and its entity's name, and disables the component
// (unless it is on its way out already).
void ReportHookFailure(Component& component, const char* hook, const char* what, bool disable = true);

// Runs one of a component's hooks for the frame loop. A hook that throws does not end the process or
// the frame: the failure is reported, the component is disabled and none of its guarded hooks runs
// again. Content and wiring mistakes are
// caught at load; this is the last line for a fault that slipped through.
template <class Hook>
void RunHook(Component& component, const char* hookName, Hook&& hook) {
    if (component.HookFailed()) return;
    try {
        hook();
    } catch (const std::exception& e) {
        ReportHookFailure(component, hookName, e.what());
    } catch (...) {
        ReportHookFailure(component, hookName, "unknown exception");
    }
}

// The same for the hooks of a component being destroyed (OnDisable, OnDestroy): the failure is logged
// and the destruction goes on.
template <class Hook>
void RunTeardownHook(Component& component, const char* hookName, Hook&& hook) {
    try {
        hook();
    } catch (const std::exception& e) {
        ReportHookFailure(component, hookName, e.what(), false);
    } catch (...) {
        ReportHookFailure(component, hookName, "unknown exception", false);
    }
}

}  // namespace eng
