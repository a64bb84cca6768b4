#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"
#include "game/session/PlayContext.h"

namespace game {

// Kicks balls that hit it away along the contact normal and pumps its mesh; hits during a pump make the
// next pump deeper.
class Bumper : public eng::Component, public PlayContextUser {
public:
    static constexpr float MINUnScale = 0.85f;
    static constexpr float MAXUnScale = 0.75f;
    static constexpr float MINScale = 1.05f;
    static constexpr float MAXScale = 1.1f;
    static constexpr int MaxSkippedCount = 15;

    float force = 15;
    eng::Ref<eng::Entity> meshObject;

    template <class B>
    static void Describe(B& b) {
        b.Field("force", &Bumper::force).Field("meshObject", &Bumper::meshObject);
    }

    // Squash and stretch of a pump after k skipped pumps (k is clamped to MaxSkippedCount).
    static float SquashFor(int skipped);
    static float StretchFor(int skipped);

    void Pump();
    bool IsPumping() const { return _pumpTween.IsActive(); }
    int GetSkipCount() const { return _skipCount; }
    // Squash of the pump running now (1 when none).
    float GetCurrentSquash() const { return _currentSquash; }

    void OnContactEnter(const eng::phys::Collision& collision) override;
    void OnDestroy() override { _pumpTween.Kill(); }

private:
    eng::tw::Sequence _pumpTween;
    int _skipCount = 0;
    float _currentSquash = 1;
};

}  // namespace game
