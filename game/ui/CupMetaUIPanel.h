#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Sequence.h"

namespace eng {
class Entity;
class Transform;
}  // namespace eng
namespace eng::gfx {
class MeshRenderer;
class SkinnedMesh;
}  // namespace eng::gfx
namespace eng::ui {
class RectTransform;
class Text;
}  // namespace eng::ui

namespace game {

class CupMetaController;
class FinishCup;

// The cup being earned, on the win screen: a copy of its finish cup with the face, filled to the old
// progress, then filling to the new one in 51 physics steps with a running percentage. A complete cup
// celebrates and, once taken, plays its received animation. The end of the filling is reported to the
// controller (the win screen).
class CupMetaUIPanel : public eng::Component {
public:
    static constexpr int HappyIndex = 0;
    static constexpr int BlinkingIndex = 1;
    static constexpr int EyeBounceIndex = 2;
    static constexpr const char* FillAmountName = "_FillAmount";
    static constexpr int FillSteps = 51;
    static constexpr float CopyScale = 50;

    eng::Ref<eng::ui::RectTransform> cupSpawnPoint;  // carries the MeshView that draws the copy
    eng::Ref<eng::ui::Text> currentPercentText;
    eng::Ref<eng::Entity> glowImage;
    float fillDelay = 1;  // seconds between the entrance and the filling

    template <class B>
    static void Describe(B& b) {
        b.Field("cupSpawnPoint", &CupMetaUIPanel::cupSpawnPoint)
            .Field("currentPercentText", &CupMetaUIPanel::currentPercentText)
            .Field("glowImage", &CupMetaUIPanel::glowImage)
            .Field("fillDelay", &CupMetaUIPanel::fillDelay);
    }

    void Init(CupMetaController& controller) { _controller = &controller; }
    bool WasShownOnce() const { return _wasShownOnce; }

    // `finishCup`: the cup style's template; the ratios before and after this win's progress point.
    void Show(const FinishCup& finishCup, float currentRatio, float newRatio, bool offerCup);
    void AnimateReceivedState();
    // A filling stopped by hiding the panel goes on from where it was.
    void OnEnable() override;

    // "{0}%" with the whole part of ratio x 100.
    static std::string EvalPercentText(float ratio);

    float GetShownFill() const { return _shownFill; }
    eng::Transform* GetCupTransform() const;
    eng::gfx::MeshRenderer* GetCupCopy() const { return _currentFinishCup.Get(); }
    eng::gfx::SkinnedMesh* GetFaceCopy() const { return _emojiMeshRenderer.Get(); }
    bool IsCelebrating() const { return _celebrating; }

private:
    void BuildCupCopy(const FinishCup& finishCup);
    void SetFill(float ratio);
    void SetPercentText(float ratio);
    void StartIdleFace();
    void PlayEntrance();
    void Pulse();
    void Celebrate();
    void StartWobble(float tilt);
    void StartBounce();
    eng::Routine FillRoutine(float start, float delta, bool offer, float delay);

    eng::Ref<eng::gfx::MeshRenderer> _currentFinishCup;
    eng::Ref<eng::gfx::SkinnedMesh> _emojiMeshRenderer;
    eng::Ref<eng::Entity> _cupCopy;
    eng::tw::Sequence _pulseSequence;
    CupMetaController* _controller = nullptr;
    eng::tw::Sequence _finalTween;
    eng::tw::Sequence _blink;
    eng::tw::Sequence _eyeBounce;
    eng::Vec3 _cupScale{1, 1, 1};
    float _shownFill = 0;
    bool _wasShownOnce = false;
    bool _celebrating = false;
    bool _fillPending = false;
    float _fillEnd = 0;
    bool _fillOffer = false;
};

}  // namespace game
