#pragma once
#include <functional>

#include "engine/core/Event.h"

namespace game {

// A screen that fades in and out and announces both, before and after.
class IScreen {
public:
    using Callback = std::function<void()>;
    virtual ~IScreen() = default;

    virtual eng::Event<>& OnBeforeShow() = 0;
    virtual eng::Event<>& OnAfterShow() = 0;
    virtual eng::Event<>& OnBeforeHide() = 0;
    virtual eng::Event<>& OnAfterHide() = 0;

    virtual void Show(bool force, Callback callback = {}, float delay = 0) = 0;
    virtual void Hide(bool force, Callback callback = {}) = 0;
};

}  // namespace game
