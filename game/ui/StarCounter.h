#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

namespace eng {
class Transform;
}
namespace eng::gfx {
class Animator;
}
namespace eng::ui {
class Image;
class RectTransform;
class Text;
}  // namespace eng::ui

namespace game {

class CurrencyVisualData;

// The coin counter: shows the displayed coins, pulses on every change, can move onto another screen
// (drawn above it) and back, and collects flying coin icons.
class StarCounter : public eng::Component {
public:
    static constexpr std::string_view PulseState = "Pulse";
    // How far a collected coin scatters before it flies to the icon, in canvas units.
    static constexpr float ScatterDistance = 150;

    eng::Ref<eng::ui::Text> starCountText;
    eng::Ref<eng::ui::RectTransform> starIconRectTransform;
    // Plays "Pulse" on every change.
    eng::Ref<eng::gfx::Animator> particle;
    eng::Ref<eng::ui::Image> iconTemplate;

    template <class B>
    static void Describe(B& b) {
        b.Field("starCountText", &StarCounter::starCountText)
            .Field("starIconRectTransform", &StarCounter::starIconRectTransform)
            .Field("particle", &StarCounter::particle)
            .Field("iconTemplate", &StarCounter::iconTemplate);
    }

    eng::ui::RectTransform* StarIconRectTransform() const { return starIconRectTransform.Get(); }

    // Follows the displayed coins.
    void Init(CurrencyVisualData& displayedCoins);
    void SetStar(int starCount);
    void ShowOnAnotherScreen(eng::Transform& newScreen);
    void ReturnOnBeforeScreen();
    // Flies amount coin icons from the source into the icon; each adds one displayed coin on arrival.
    eng::Routine TweenCollect(eng::Entity& sourceTransform, int amount);

private:
    CurrencyVisualData* _displayedCoins = nullptr;
    eng::Subscription _coinsChanged;
    eng::Ref<eng::Entity> _startParent;
    int _starSiblingIndex = 0;
    bool _beforeState = true;
    bool _moved = false;
};

}  // namespace game
