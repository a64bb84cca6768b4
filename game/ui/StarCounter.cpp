/*
 * Shows the displayed coin amount, lends itself to other screens and animates coins flying into
 * its icon. Init must come first: it connects the counter to the amount and records the home
 * position that ReturnOnBeforeScreen restores. TweenCollect changes only the displayed amount, one
 * coin per landing, and finishes when all its coins are accounted for.
 */
#include "game/ui/StarCounter.h"

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/CurrencyVisualData.h"

namespace game {

void StarCounter::Init(CurrencyVisualData& displayedCoins) {
    _displayedCoins = &displayedCoins;
    _coinsChanged = displayedCoins.AmountChanged.Subscribe([this](int amount) { SetStar(amount); });
    if (auto* text = starCountText.Get()) text->SetText(std::to_string(displayedCoins.GetAmount()));
    // Parent and sibling index are read here, while the counter is still at home; after a move
    // they would describe the other screen.
    _startParent.Reset(GetEntity().Parent());
    _starSiblingIndex = GetTransform().GetSiblingIndex();
}

void StarCounter::SetStar(int starCount) {
    if (auto* text = starCountText.Get()) text->SetText(std::to_string(starCount));
    // An Animator that is disabled or on an inactive entity is left alone; the text is updated
    // regardless.
    if (auto* effect = particle.Get(); effect && effect->IsActiveAndEnabled()) effect->Play(PulseState);
}

void StarCounter::ShowOnAnotherScreen(eng::Transform& newScreen) {
    // Remembered on the first move only. On a second move without a return the counter is already
    // active, and the state from home would be lost.
    if (!_moved) _beforeState = GetEntity().ActiveSelf();
    _moved = true;
    GetTransform().SetParent(&newScreen, false);
    GetTransform().SetAsLastSibling();
    GetEntity().SetActive(true);
}

// Does nothing unless the counter was moved, so a repeated call is harmless. If the home parent is
// gone, the counter stays where it is but still gets its old active state back.
void StarCounter::ReturnOnBeforeScreen() {
    if (!_moved) return;
    _moved = false;
    if (eng::Entity* home = _startParent.Get()) {
        GetTransform().SetParent(&home->GetTransform(), false);
        GetTransform().SetSiblingIndex(_starSiblingIndex);
    }
    GetEntity().SetActive(_beforeState);
}

eng::Routine StarCounter::TweenCollect(eng::Entity& sourceTransform, int amount) {
    eng::ui::RectTransform* icon = starIconRectTransform.Get();
    eng::ui::Image* iconImage = iconTemplate.Get();
    auto* sourceRect = sourceTransform.GetComponent<eng::ui::RectTransform>();
    if (!icon || !iconImage || amount <= 0) co_return;
    const eng::Vec2 start = sourceRect ? sourceRect->ScreenPosition() : icon->ScreenPosition();
    const eng::Vec3 startScale = sourceTransform.GetTransform().LocalScale();
    // Shared by the callbacks of all coins and the final wait, so it lives as long as the last of
    // them.
    auto arrived = std::make_shared<int>(0);
    std::mt19937 fallback{5u};
    // Without a current tween system the local generator with its fixed seed is used, which gives
    // the same scatter each time.
    std::mt19937& random = eng::tw::Tweens::Current() ? eng::tw::Tweens::Current()->Random() : fallback;
    std::uniform_real_distribution<float> jitter(0.f, 0.015f);
    std::uniform_int_distribution<int> degrees(0, 359);
    std::uniform_int_distribution<int> tilt(0, 1);
    eng::Ref<StarCounter> self(this);
    for (int i = 0; i < amount; ++i) {
        eng::Entity& coin = GetScene().Instantiate(iconImage->GetEntity(), &icon->GetEntity());
        coin.SetActive(true);
        auto* rect = coin.GetComponent<eng::ui::RectTransform>();
        if (!rect) {
            GetScene().Destroy(coin);
            // Counted as arrived although it adds no coin; otherwise the wait at the end would
            // never finish.
            ++*arrived;
            continue;
        }
        // The anchors are set before the screen position, because the anchored position read below
        // as the start of the flight is relative to them.
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        rect->SetScreenPosition(start);
        eng::Transform& t = coin.GetTransform();
        t.SetLocalScale(startScale);
        // Coins leave in a staggered row: coin 10 starts after 0.1 to 0.115 seconds.
        const float delay = 0.01f * static_cast<float>(i) + jitter(random);
        const float angle = static_cast<float>(degrees(random)) * eng::Deg2Rad;
        const eng::Vec2 from = rect->anchoredPosition;
        const eng::Vec2 scatter = from + eng::Vec2{std::cos(angle), std::sin(angle)} * ScatterDistance;
        const float rotateTo = tilt(random) == 0 ? -20.f : 0.f;
        eng::Ref<eng::ui::RectTransform> ref(rect);
        auto move = [ref](eng::Vec2 p) {
            if (auto* r = ref.Get()) r->anchoredPosition = p;
        };
        eng::tw::Sequence seq = eng::tw::NewSequence();
        // Scaling takes 0.3 + 0.8 = 1.1 seconds, while the flight inserted below takes 0.5 out and
        // 0.5 back. The coin thus reaches the icon at 1.0 and is counted 0.1 seconds later, plus
        // its delay.
        seq.Append(eng::tw::Scale(t, 1.3f, 0.3f).SetEase(eng::tw::Ease::OutSine))
            .Join(eng::tw::LocalRotate(t, {0, 0, rotateTo}, 0.3f).SetEase(eng::tw::Ease::OutSine))
            .Append(eng::tw::Scale(t, 1.25f, 0.8f).SetEase(eng::tw::Ease::InSine))
            .Join(eng::tw::LocalRotate(t, {0, 0, 0}, 0.7f).SetEase(eng::tw::Ease::InSine));
        if (auto* image = coin.GetComponent<eng::ui::Image>()) {
            eng::Ref<eng::ui::Image> img(image);
            seq.Insert(0, eng::tw::To<eng::Color>([img] { return img ? img->color : eng::Color::White(); },
                                                  [img](eng::Color c) {
                                                      if (auto* im = img.Get()) im->color = c;
                                                  },
                                                  eng::Color::White(), 0.2f)
                              .SetEase(eng::tw::Ease::InOutSine));
        }
        seq.Insert(0, eng::tw::Value<eng::Vec2>(from, scatter, 0.5f, move).SetEase(eng::tw::Ease::OutSine))
            .Insert(0.5f, eng::tw::Value<eng::Vec2>(scatter, {0, 0}, 0.5f, move).SetEase(eng::tw::Ease::InSine))
            .SetDelay(delay)
            .SetLink(coin)
            .OnComplete([self, arrived, ref] {
                // Counted before anything else, so the wait ends even if the counter or its amount
                // is missing by now. The coin is removed before the displayed amount rises.
                ++*arrived;
                if (auto* r = ref.Get()) r->GetScene().Destroy(r->GetEntity());
                if (StarCounter* counter = self.Get(); counter && counter->_displayedCoins)
                    counter->_displayedCoins->ChangeAmount(1);
            });
    }
    co_await eng::wait::Until([arrived, amount] { return *arrived >= amount; });
}

}  // namespace game
