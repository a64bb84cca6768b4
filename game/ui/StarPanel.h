#pragma once
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace eng::gfx {
class Animator;
}
namespace eng::ui {
class RectTransform;
}

namespace game {

// A row of three star slots. On the heads-up display it lights the stars one by one as they are
// earned; on the win screen it lights the stars of the attempt and flies them into the coin counter.
class StarPanel : public eng::Component {
public:
    static constexpr std::string_view SparkleState = "Sparkle";

    eng::Event<> OnStarFinished;
    eng::Ref<eng::ui::RectTransform> starPanel;
    std::vector<eng::Ref<eng::ui::RectTransform>> starsTransforms;
    // The sparkle: an animator whose "Sparkle" state plays the burst.
    eng::Ref<eng::gfx::Animator> particleSystem;

    template <class B>
    static void Describe(B& b) {
        b.Field("starPanel", &StarPanel::starPanel)
            .Field("starsTransforms", &StarPanel::starsTransforms)
            .Field("particleSystem", &StarPanel::particleSystem);
    }

    eng::ui::RectTransform* StarPanelRectTransform() const { return starPanel.Get(); }

    // Lights the next star, after the one being lit if any.
    void ShowStar();
    void SetStartStarCount(int count);
    // The win screen: lights n stars from the last slot on, one every 0.2 s from 0.5 s.
    void SetActiveStars(int starsCount);
    // The win screen: flies the lit stars onto parent (the coin icon), shrinking them to deltaSize; each
    // of the first deltaStars raises OnStarFinished when it lands.
    void MoveStars(eng::ui::RectTransform& parent, eng::Vec2 deltaSize, int deltaStars);
    int GetCurrentStarCount() const { return _currentStarCount; }
    bool IsLighting() const { return _starSequence.IsActive(); }

private:
    void LightStar(int index);
    eng::ui::RectTransform* Slot(int index) const;

    int _currentStarCount = 0;
    eng::tw::Sequence _starSequence;
    std::deque<int> _queue;
};

}  // namespace game
