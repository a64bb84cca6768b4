/*
 * Lights a row of star slots and flies them away, using tweens on the slot entities. During play
 * ShowStar lights one star at a time and queues those that come too early. On the win screen
 * SetActiveStars reveals the earned stars and MoveStars later sends the same ones to a target.
 * Both walk the slots from the last one back, so they agree on which stars are lit.
 */
#include "game/ui/StarPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/render/Animator.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/RectTransform.h"

namespace game {

eng::ui::RectTransform* StarPanel::Slot(int index) const {
    if (index < 0 || index >= static_cast<int>(starsTransforms.size())) return nullptr;
    return starsTransforms[static_cast<std::size_t>(index)].Get();
}

// The count advances even when the star is queued, so two quick calls hold different slot indices.
void StarPanel::ShowStar() {
    if (_starSequence.IsActive())
        _queue.push_back(_currentStarCount);
    else
        LightStar(_currentStarCount);
    ++_currentStarCount;
}

// Grows the star over 0.4 s, fires the sparkle at 0.2 s and rests 0.3 s, so the next queued star
// starts about 0.7 s after this one.
void StarPanel::LightStar(int index) {
    eng::ui::RectTransform* slot = Slot(index);
    if (!slot) return;
    eng::Entity& star = slot->GetEntity();
    star.SetActive(true);
    eng::Transform& t = star.GetTransform();
    t.SetLocalScale({0, 0, 1});
    eng::gfx::Animator* sparkle = particleSystem.Get();
    if (sparkle) {
        if (auto* rect = sparkle->GetEntity().GetComponent<eng::ui::RectTransform>())
            rect->SetScreenPosition(slot->ScreenPosition());
    }
    eng::Ref<eng::gfx::Animator> sparkleRef(sparkle);
    _starSequence = eng::tw::NewSequence();
    _starSequence.Append(eng::tw::Scale(t, eng::Vec3{1, 1, 1}, 0.4f).SetEase(eng::tw::Ease::OutQuad))
        .InsertCallback(0.2f,
                        [sparkleRef] {
                            if (auto* a = sparkleRef.Get(); a && a->IsActiveAndEnabled()) a->Play(SparkleState);
                        })
        .AppendInterval(0.3f)
        .SetLink(GetEntity())
        .OnComplete([this] {
            // Cleared before the queue is checked, so IsLighting turns false after the last star;
            // otherwise LightStar stores the next sequence here.
            _starSequence = {};
            if (_queue.empty()) return;
            const int next = _queue.front();
            _queue.pop_front();
            LightStar(next);
        });
}

// Fills slots from the first one at full size without a tween, and leaves _currentStarCount as it
// is.
void StarPanel::SetStartStarCount(int count) {
    for (int i = 0; i < count; ++i)
        if (auto* slot = Slot(i)) {
            slot->GetEntity().SetActive(true);
            slot->GetTransform().SetLocalScale({1, 1, 1});
        }
}

void StarPanel::SetActiveStars(int starsCount) {
    _currentStarCount = starsCount;
    const int n = static_cast<int>(starsTransforms.size());
    for (int i = 0; i < starsCount && i < n; ++i) {
        // With three slots and two stars, slot 2 starts at 0.5 s and slot 1 at 0.7 s. The zero
        // scale hides them until then.
        eng::ui::RectTransform* slot = Slot(n - 1 - i);
        if (!slot) continue;
        slot->GetEntity().SetActive(true);
        eng::Transform& t = slot->GetTransform();
        t.SetLocalScale({0, 0, 1});
        eng::tw::Scale(t, eng::Vec3{1, 1, 1}, 0.4f)
            .SetDelay(0.5f + 0.2f * static_cast<float>(i))
            .SetEase(eng::tw::Ease::OutBack)
            .SetLink(slot->GetEntity());
    }
}

void StarPanel::MoveStars(eng::ui::RectTransform& parent, eng::Vec2 deltaSize, int deltaStars) {
    const int n = static_cast<int>(starsTransforms.size());
    for (int i = 0; i < _currentStarCount && i < n; ++i) {
        eng::ui::RectTransform* star = Slot(n - 1 - i);
        if (!star) continue;
        // The star's own tweens (its light-up) would fight the flight.
        eng::tw::Kill(star->GetEntity());
        star->GetTransform().SetLocalScale({1, 1, 1});
        // Size and screen position are read before the parent changes, then restored under the new
        // one. With both anchors at the parent's centre, sizeDelta is the plain size and an
        // anchored position of zero is the target.
        const eng::Vec2 s0 = star->Size();
        const eng::Vec2 screen = star->ScreenPosition();
        star->GetTransform().SetParent(&parent.GetTransform(), false);
        star->anchorMin = star->anchorMax = {0.5f, 0.5f};
        star->sizeDelta = s0;
        star->SetScreenPosition(screen);
        const eng::Vec2 p0 = star->anchoredPosition;
        eng::Ref<eng::ui::RectTransform> ref(star);
        const bool pays = i < deltaStars;
        eng::Ref<StarPanel> self(this);
        eng::tw::Value<float>(0.f, 1.f, 0.8f,
                              [ref, s0, p0, deltaSize](float x) {
                                  eng::ui::RectTransform* r = ref.Get();
                                  if (!r) return;
                                  const float e = std::clamp(eng::tw::Evaluate(eng::tw::Ease::InSine, x), 0.f, 1.f);
                                  r->sizeDelta = s0 + (deltaSize - s0) * e;
                                  // The y term bends the path and is zero at both ends: at x =
                                  // 0.25 it lowers the star by about 142 units, and past x = 0.63
                                  // the sine turns negative and lifts it slightly.
                                  r->anchoredPosition = {p0.x * (1 - e),
                                                         p0.y * (1 - e) - (200 - 200 * x) * std::sin(5 * x)};
                              })
            .SetDelay(0.25f * static_cast<float>(i))
            .SetLink(star->GetEntity())
            .OnComplete([self, ref, pays] {
                // The star is hidden before the event is raised, and the weak look-ups let the
                // flight finish even if the star or panel is gone.
                if (auto* r = ref.Get()) r->GetEntity().SetActive(false);
                if (StarPanel* panel = self.Get(); panel && pays) panel->OnStarFinished.Invoke();
            });
    }
}

}  // namespace game
