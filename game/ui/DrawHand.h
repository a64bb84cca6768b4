#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Canvas;
class RectTransform;
}  // namespace eng::ui

namespace game {

class UIPanelCallbacks;

// A hand cursor under the player's finger on the drawing surfaces, for recordings and tests: shown at
// the press, following the drag, hidden at the release.
class DrawHand : public eng::Component {
public:
    std::vector<eng::Ref<UIPanelCallbacks>> uiPanelsCallbacks;
    eng::Ref<eng::ui::RectTransform> cursor;
    eng::Ref<eng::ui::Canvas> canvas;

    template <class B>
    static void Describe(B& b) {
        b.Field("uiPanelsCallbacks", &DrawHand::uiPanelsCallbacks)
            .Field("cursor", &DrawHand::cursor)
            .Field("canvas", &DrawHand::canvas);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDown(eng::Vec2 screen);
    void OnDrag(eng::Vec2 screen);
    void OnUp();
    void MoveTo(eng::Vec2 screen);

    std::vector<eng::Subscription> _subscriptions;
};

}  // namespace game
