#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class BackgroundClickHandler;

// The debug overlay's level chooser window: a tap on its background closes it.
class DebugPanel : public eng::Component {
public:
    eng::Ref<BackgroundClickHandler> back;

    template <class B>
    static void Describe(B& b) {
        b.Field("back", &DebugPanel::back);
    }

    void Init();
    void Show();
    void Hide();
};

}  // namespace game
