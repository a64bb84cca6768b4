/*
 * Copies a finish cup under the panel, scales it in, then steps its fill, happy face and
 * percentage together in a coroutine. Show builds the copy first, because the idle face, the fill
 * and the entrance act on it. When the fill ends, the coroutine celebrates if a cup is offered and
 * tells the controller; AnimateReceivedState later replaces that celebration. These later stages
 * share _finalTween, so one handle stops whichever is running, and the celebration scales from
 * _cupScale, which the entrance saves.
 */
#include "game/ui/CupMetaUIPanel.h"

#include <cmath>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/geometry/Rng.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/finish/FinishCup.h"
#include "game/ui/CupMetaController.h"

namespace game {

namespace {
constexpr float Yaw = 180;  // the copy turns its face to the screen
eng::Vec3 Times(eng::Vec3 v, float k) { return {v.x * k, v.y * k, v.z * k}; }
}  // namespace

std::string CupMetaUIPanel::EvalPercentText(float ratio) {
    // The cast cuts the fraction off, so 0.999 reads "99%" and 100% appears only at a full ratio.
    return std::to_string(static_cast<int>(ratio * 100.f)) + "%";
}

eng::Transform* CupMetaUIPanel::GetCupTransform() const { return _cupCopy ? &_cupCopy->GetTransform() : nullptr; }

void CupMetaUIPanel::Show(const FinishCup& finishCup, float currentRatio, float newRatio, bool offerCup) {
    _wasShownOnce = true;
    GetEntity().SetActive(true);
    BuildCupCopy(finishCup);
    StartIdleFace();
    SetFill(currentRatio);
    SetPercentText(currentRatio);
    // The routine takes a start and a difference: going from 0.25 to 0.5 passes 0.25 and 0.25.
    StartRoutine(FillRoutine(currentRatio, newRatio - currentRatio, offerCup, fillDelay));
    PlayEntrance();
}

// Replaces any earlier copy. Without a body or a spawn point _cupCopy stays empty, GetCupTransform
// returns null and the cup animations return early, while the text still counts up.
void CupMetaUIPanel::BuildCupCopy(const FinishCup& finishCup) {
    if (_cupCopy) GetScene().Destroy(*_cupCopy);
    _cupCopy.Reset();
    eng::gfx::MeshRenderer* body = finishCup.CupRenderer();
    eng::ui::RectTransform* spawn = cupSpawnPoint.Get();
    if (!body || !spawn) return;
    // The body with its inside, fill and face when the template keeps them together, else the body and
    // the face on their own.
    eng::Entity* holder = finishCup.cupRendererHolder.Get();
    const bool whole = holder && body->GetEntity().IsDescendantOf(*holder);
    eng::Entity& copy = GetScene().Instantiate(whole ? *holder : body->GetEntity(), &spawn->GetEntity());
    _cupCopy.Reset(&copy);
    std::vector<eng::gfx::MeshRenderer*> renderers;
    copy.GetComponentsInChildren(renderers, true);
    for (eng::gfx::MeshRenderer* r : renderers) r->castShadows = false;
    // The template's pointer can't be used on the copy, so the body is found again by its name,
    // which must therefore be distinctive under the holder.
    eng::Entity* bodyCopy = whole ? copy.FindChild(body->GetEntity().Name()) : &copy;
    _currentFinishCup.Reset(bodyCopy ? bodyCopy->GetComponent<eng::gfx::MeshRenderer>() : nullptr);
    _emojiMeshRenderer.Reset(copy.GetComponentInChildren<eng::gfx::SkinnedMesh>(true));
    // The copy brought no face with it, so the template's face is attached below the copy, where
    // it follows every later move and scale of the cup.
    if (!_emojiMeshRenderer)
        if (eng::gfx::SkinnedMesh* face = finishCup.SkinnedMeshRenderer()) {
            eng::Entity& faceCopy = GetScene().Instantiate(face->GetEntity(), &copy);
            faceCopy.GetTransform().SetLocalPosition(face->GetTransform().LocalPosition());
            faceCopy.GetTransform().SetLocalRotation(face->GetTransform().LocalRotation());
            faceCopy.GetTransform().SetLocalScale({1, 1, 1});
            faceCopy.GetComponent<eng::gfx::SkinnedMesh>()->castShadows = false;
            _emojiMeshRenderer.Reset(faceCopy.GetComponent<eng::gfx::SkinnedMesh>());
        }
    eng::Transform& t = copy.GetTransform();
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(eng::Quat::Euler(0, Yaw, 0));
    // Multiplies the template's own scale: 1 becomes 50, and an attached face grows with its
    // parent.
    t.SetLocalScale(Times(t.LocalScale(), CopyScale));
}

void CupMetaUIPanel::OnEnable() {
    // Goes on without the delay: stopped at 0.4 on the way to 0.7, it starts from 0.4 with 0.3
    // left and spreads that over a full run of steps.
    if (_fillPending) StartRoutine(FillRoutine(_shownFill, _fillEnd - _shownFill, _fillOffer, 0));
}

void CupMetaUIPanel::SetFill(float ratio) {
    // Kept on every step, since OnEnable resumes from this value.
    _shownFill = ratio;
    if (auto* cup = _currentFinishCup.Get()) cup->params.SetFloat(FillAmountName, ratio);
    // Blend shape weights run from 0 to 100, so a ratio of 0.4 makes the face 40 happy.
    if (auto* face = _emojiMeshRenderer.Get()) face->SetBlendShapeWeight(HappyIndex, ratio * 100.f);
    SetPercentText(ratio);
}

void CupMetaUIPanel::SetPercentText(float ratio) {
    if (auto* text = currentPercentText.Get()) text->SetText(EvalPercentText(ratio));
}

void CupMetaUIPanel::StartIdleFace() {
    // Both loops are endless, so the old ones must be stopped before new ones drive the same
    // weights.
    _blink.Kill();
    _eyeBounce.Kill();
    eng::Ref<eng::gfx::SkinnedMesh> face = _emojiMeshRenderer;
    if (!face) return;
    // The tweens are linked to the panel, not to the cup copy, so each update looks the face up
    // again in case a rebuild has destroyed it.
    auto weight = [face](int index, float from, float to, float duration) {
        return eng::tw::Value<float>(from, to, duration, [face, index](float w) {
            if (auto* f = face.Get()) f->SetBlendShapeWeight(index, w);
        });
    };
    eng::Rng& random = eng::Rng::Global();
    _blink = eng::tw::NewSequence();
    // The pause is drawn once, when the sequence is built, so every loop of this blink waits the
    // same time.
    _blink.Append(weight(BlinkingIndex, 100, 0, 0.2f)).AppendInterval(random.Range(2.f, 4.f));
    _blink.SetLoops(-1).SetLink(GetEntity());
    _eyeBounce = eng::tw::NewSequence();
    _eyeBounce.AppendInterval(random.Range(0.5f, 1.f))
        .Append(weight(EyeBounceIndex, 0, 100, 0.25f))
        .Append(weight(EyeBounceIndex, 100, 0, 0.25f))
        .Append(weight(EyeBounceIndex, 0, 100, 0.25f));
    // The forward pass ends at weight 100; Yoyo plays it backwards from there, so the loop has no
    // jump.
    _eyeBounce.SetLoops(-1, eng::tw::LoopType::Yoyo).SetLink(GetEntity());
}

void CupMetaUIPanel::PlayEntrance() {
    eng::Transform* cup = GetCupTransform();
    eng::ui::Text* text = currentPercentText.Get();
    if (text) text->GetTransform().SetLocalScale({0, 0, 0});
    if (!cup) return;
    // Saved before the scale is zeroed, or the rest size would be lost.
    _cupScale = cup->LocalScale();
    cup->SetLocalScale({0, 0, 0});
    eng::tw::Sequence entrance = eng::tw::NewSequence();
    // The entrance lasts 0.5 + 0.2 + 0.1 = 0.8 seconds. Keep fillDelay above that, because Pulse
    // takes the cup's scale at that moment as its rest size.
    entrance.AppendInterval(0.5f).Append(eng::tw::Scale(*cup, Times(_cupScale, 1.1f), 0.2f).SetEase(eng::tw::Ease::InOutSine));
    if (text) entrance.Join(eng::tw::Scale(text->GetTransform(), 1.f, 0.2f));
    entrance.Append(eng::tw::Scale(*cup, _cupScale, 0.1f).SetEase(eng::tw::Ease::InOutSine));
    entrance.SetLink(*_cupCopy);
}

void CupMetaUIPanel::Pulse() {
    eng::Transform* cup = GetCupTransform();
    // FillRoutine calls this on every step, but a pulse lasts 0.4 seconds. Starting another midway
    // would take a swollen scale as the rest size, and the cup would creep larger.
    if (!cup || _pulseSequence.IsActive()) return;
    const eng::Vec3 now = cup->LocalScale();
    _pulseSequence = eng::tw::NewSequence();
    _pulseSequence.Append(eng::tw::Scale(*cup, Times(now, 1.01f), 0.2f).SetEase(eng::tw::Ease::InOutSine))
        .Append(eng::tw::Scale(*cup, now, 0.2f).SetEase(eng::tw::Ease::InOutSine));
    _pulseSequence.SetLink(*_cupCopy);
}

eng::Routine CupMetaUIPanel::FillRoutine(float start, float delta, bool offer, float delay) {
    if (delay > 0) co_await eng::wait::Seconds(delay);
    if (offer) delta = 1.f - start;  // a complete cup always ends full
    // The target is stored before the first step so that OnEnable can finish an interrupted fill.
    _fillPending = true;
    _fillEnd = start + delta;
    _fillOffer = offer;
    for (int i = 0; i < FillSteps; ++i) {
        // Dividing by FillSteps - 1 makes the last step, i = 50, reach exactly 1.
        const float eased = eng::tw::Evaluate(eng::tw::Ease::OutSine, static_cast<float>(i) / (FillSteps - 1));
        // Cut to whole percents so that the cup and the text change together: from 0.2 with delta
        // 0.4, step 25 eases to about 0.707, giving 48.28 and so 0.48.
        const float p = std::trunc(start * 100.f + delta * 100.f * eased) / 100.f;
        SetFill(p);
        Pulse();
        co_await eng::wait::NextFixedStep();
    }
    SetPercentText(start + delta);
    // Cleared before the controller is told, so that hiding and showing the panel from there does
    // not start the fill again.
    _fillPending = false;
    if (offer) {
        Celebrate();
        if (_controller) _controller->OnCupFullFillCompleted();
    } else if (_controller) {
        _controller->OnCupPartialFillCompleted();
    }
}

void CupMetaUIPanel::Celebrate() {
    _celebrating = true;
    if (auto* text = currentPercentText.Get()) {
        eng::tw::Sequence bump = eng::tw::NewSequence();
        bump.Append(eng::tw::Scale(text->GetTransform(), 1.1f, 0.2f)).Append(eng::tw::Scale(text->GetTransform(), 1.f, 0.1f));
        bump.SetLink(text->GetEntity());
    }
    if (auto* glow = glowImage.Get()) {
        glow->SetActive(true);
        glow->GetTransform().SetLocalScale({0, 0, 0});
        eng::tw::Scale(glow->GetTransform(), 1.f, 0.5f).SetLink(*glow);
    }
    eng::Transform* cup = GetCupTransform();
    if (!cup) return;
    // The saved size is used because a pulse may still be changing the current one.
    const eng::Vec3 s = _cupScale;
    constexpr float Tilt = 15;
    _finalTween.Kill();
    _finalTween = eng::tw::NewSequence();
    // Shrinks to 0.8, then grows to 1.2 while tilting 15 degrees and sliding 40 units sideways;
    // the wobble starts from that pose.
    _finalTween.Append(eng::tw::Scale(*cup, Times(s, 0.8f), 0.2f).SetEase(eng::tw::Ease::InOutCirc))
        .Append(eng::tw::Scale(*cup, Times(s, 1.2f), 0.2f).SetEase(eng::tw::Ease::OutCirc))
        .Join(eng::tw::LocalRotate(*cup, {0, Yaw, Tilt}, 0.2f).SetEase(eng::tw::Ease::OutCirc))
        .Join(eng::tw::LocalMove(*cup, {-40, 0, 0}, 0.2f).SetEase(eng::tw::Ease::OutCirc))
        .AppendCallback([this] { StartWobble(Tilt); });
    _finalTween.SetLink(*_cupCopy);
}

void CupMetaUIPanel::StartWobble(float tilt) {
    eng::Transform* cup = GetCupTransform();
    if (!cup) return;
    const eng::Vec3 s = _cupScale;
    constexpr float Step = 0.25f;
    _finalTween = eng::tw::NewSequence();
    // Four steps of 0.25 seconds take the tilt through 10, 15, 20 and 15 degrees. The last pose
    // equals the starting one, so the loop repeats smoothly.
    _finalTween.Append(eng::tw::LocalRotate(*cup, {0, Yaw, tilt - 5}, Step))
        .Join(eng::tw::Scale(*cup, Times(s, 1.15f), Step))
        .Append(eng::tw::LocalRotate(*cup, {0, Yaw, tilt}, Step))
        .Join(eng::tw::Scale(*cup, Times(s, 1.2f), Step))
        .Append(eng::tw::LocalRotate(*cup, {0, Yaw, tilt + 5}, Step))
        .Join(eng::tw::Scale(*cup, Times(s, 1.15f), Step))
        .Append(eng::tw::LocalRotate(*cup, {0, Yaw, tilt}, Step))
        .Join(eng::tw::Scale(*cup, Times(s, 1.2f), Step));
    _finalTween.SetLoops(-1).SetLink(*_cupCopy);
}

void CupMetaUIPanel::AnimateReceivedState() {
    _finalTween.Kill();
    _celebrating = false;
    eng::Transform* cup = GetCupTransform();
    if (!cup) return;
    // Taken from the cup as it is now, so the sizes below are relative to whatever the wobble had
    // reached.
    const eng::Vec3 s = cup->LocalScale();
    using eng::tw::Ease;
    _finalTween = eng::tw::NewSequence();
    // Yaw + 360 faces the same way as Yaw, so the spin needs the beyond-full-turn mode to show. At
    // 0.5 seconds it outlasts the 0.2 second drop joined to it, and the bounce waits for it.
    _finalTween.Append(eng::tw::LocalRotate(*cup, {0, Yaw, -15}, 0.2f).SetEase(Ease::InOutSine))
        .Join(eng::tw::LocalMove(*cup, {0, 0, 0}, 0.2f))
        .Append(eng::tw::Scale(*cup, Times(s, 0.9f), 0.2f).SetEase(Ease::InOutSine))
        .Append(eng::tw::Scale(*cup, Times(s, 1.2f), 0.2f).SetEase(Ease::OutCubic))
        .Join(eng::tw::LocalMove(*cup, {0, 220, 0}, 0.2f).SetEase(Ease::OutCubic))
        .Join(eng::tw::LocalRotate(*cup, {0, Yaw, 0}, 0.2f).SetEase(Ease::OutCubic))
        .Append(eng::tw::LocalMove(*cup, {0, 0, 0}, 0.2f).SetEase(Ease::InCubic))
        .Join(eng::tw::LocalRotate(*cup, {0, Yaw + 360, 0}, 0.5f, eng::tw::RotateMode::BeyondFullTurn).SetEase(Ease::InCubic))
        .Join(eng::tw::Scale(*cup, s, 0.2f).SetEase(Ease::InCubic))
        .AppendCallback([this] { StartBounce(); });
    _finalTween.SetLink(*_cupCopy);
}

void CupMetaUIPanel::StartBounce() {
    eng::Transform* cup = GetCupTransform();
    if (!cup) return;
    const eng::Vec3 s = cup->LocalScale();
    using eng::tw::Ease;
    // Width and height change in opposite directions: a scale of 50 squashes to 55 by 40 and
    // stretches to 40 by 55.
    const eng::Vec3 squash{s.x * 1.1f, s.y * 0.8f, s.z};
    const eng::Vec3 stretch{s.x * 0.8f, s.y * 1.1f, s.z};
    _finalTween = eng::tw::NewSequence();
    // Each loop ends at the original scale and at the origin, where it began, then rests for a
    // second.
    _finalTween.Append(eng::tw::Scale(*cup, squash, 0.2f).SetEase(Ease::OutCubic))
        .Join(eng::tw::LocalMove(*cup, {0, -20, 0}, 0.2f).SetEase(Ease::OutCubic))
        .Append(eng::tw::Scale(*cup, stretch, 0.2f).SetEase(Ease::OutCubic))
        .Join(eng::tw::LocalMove(*cup, {0, 150, 0}, 0.2f).SetEase(Ease::OutCubic))
        .Append(eng::tw::Scale(*cup, s, 0.2f).SetEase(Ease::InCubic))
        .Join(eng::tw::LocalMove(*cup, {0, 0, 0}, 0.2f).SetEase(Ease::InCubic))
        .Append(eng::tw::Scale(*cup, squash, 0.1f).SetEase(Ease::OutCubic))
        .Join(eng::tw::LocalMove(*cup, {0, -20, 0}, 0.1f).SetEase(Ease::OutCubic))
        .Append(eng::tw::Scale(*cup, s, 0.2f).SetEase(Ease::InCubic))
        .Join(eng::tw::LocalMove(*cup, {0, 0, 0}, 0.2f).SetEase(Ease::InCubic))
        .AppendInterval(1.f);
    _finalTween.SetLoops(-1).SetLink(*_cupCopy);
}

}  // namespace game
