#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "game/session/BorderPhaseState.h"
#include "game/session/PlayContext.h"

namespace eng {
class Entity;
}
namespace eng::ui {
class Text;
}

namespace game {

class SessionData;

// The HUD counter of lines left in the current border chunk. When the budget reaches 0 the chunk's latch
// opens and the balls start falling.
class CountLinesController : public eng::Component, public PlayContextUser {
public:
    static constexpr float PulseScale = 1.3f;
    static constexpr float PulseHalfDuration = 0.5f;
    static constexpr float ReturnDuration = 0.4f;

    eng::Ref<eng::ui::Text> countText;
    eng::Ref<eng::Entity> textHolder;
    int linesCount = 0;
    // Canvas units the panel drops by when it moves to the far top corner (clears the restart button there).
    float mirroredDrop = 150;

    template <class B>
    static void Describe(B& b) {
        b.Field("countText", &CountLinesController::countText)
            .Field("textHolder", &CountLinesController::textHolder)
            .Field("linesCount", &CountLinesController::linesCount)
            .Field("mirroredDrop", &CountLinesController::mirroredDrop);
    }

    // Counts the lines of the context's session and reports the empty budget to the context.
    void Init(PlayContext& context);

    void ShowTextHolderWithAnimation(bool linesCounterTutorShown);

    bool IsPanelShown() const;
    // True when the panel rests in the mirrored top corner because the latch is on its own side.
    bool IsPanelMirrored() const { return _mirrored; }
    // Pulses of the last introduction (0 when none ran).
    int GetIntroductionPulses() const { return _introductionPulses; }

private:
    void CheckLineCount(int count);
    void OnBorderPhaseStateChanged(BorderPhaseState state);
    void ShowCount();
    void SetPanelShown(bool shown);
    // Chooses the resting corner of the panel: the authored one, or its mirror when the latch sits on that side.
    void PlaceAwayFromLatch();

    SessionData* _sessionData = nullptr;
    eng::tw::Sequence _introduction;
    int _introductionPulses = 0;
    bool _homeKnown = false;
    bool _mirrored = false;
    float _homeAnchorX = 0.5f;
    float _homeX = 0;
    float _homeY = 0;
};

}  // namespace game
