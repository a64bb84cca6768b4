/*
 * Presents one product cell of the shop. Init stores the index and sprite and leaves the state's
 * visuals to RefreshState, which can also be called on its own later. A click is passed on through
 * OnButtonClicked with the panel itself as the argument. FlashPanel is a routine that writes only
 * the background colour, so it does not disturb the state's visuals.
 */
#include "game/ui/ShopProductPanel.h"

#include <stdexcept>
#include <string>

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

namespace {
// Alpha is kept. The channels are not clamped, so a very dark colour can go below zero; Lerp8
// clamps that, LerpF does not.
eng::Color Darker(eng::Color c) {
    return {c.r - ShopProductPanel::FlashDarken, c.g - ShopProductPanel::FlashDarken,
            c.b - ShopProductPanel::FlashDarken, c.a};
}
// Blends in 8-bit channels, as a 32-bit colour would.
eng::Color Lerp8(eng::Color a, eng::Color b, float t) {
    // The ends are rounded to the nearest byte, but the blend is cut down. From 1.0 to 0.8 at t =
    // 0.5, bytes 255 and 204 give 229.5, which becomes 229, or about 0.898.
    auto channel = [t](float x, float y) {
        auto byte = [](float v) { return static_cast<float>(static_cast<int>(eng::mathf::Clamp01(v) * 255.f + 0.5f)); };
        const float bx = byte(x), by = byte(y);
        return static_cast<float>(static_cast<int>(bx + (by - bx) * t)) / 255.f;
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}
eng::Color LerpF(eng::Color a, eng::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void ShopProductPanel::OnCreate() {
    if (auto* b = button.Get()) _click = b->OnClick.Subscribe([this] { OnButtonClicked.Invoke(*this); });
}

void ShopProductPanel::Init(BallState state, const eng::Ref<eng::ui::Sprite>& sprite, int index) {
    _index = index;
    if (auto* view = productView.Get()) view->sprite = sprite;
    RefreshState(state);
}

void ShopProductPanel::RefreshState(BallState state) {
    bool locked = false, selected = false;
    switch (state) {
        case BallState::Locked: locked = true; break;
        // Neither flag is set, so the product shows without lock or frame.
        case BallState::Owned: break;
        case BallState::Selected: selected = true; break;
        default:
            // Thrown before the state or a widget is touched, so the panel keeps its previous
            // look.
            throw std::out_of_range("shopProductPanelState: " + std::to_string(static_cast<int>(state)));
    }
    _state = state;
    if (auto* lock = closeIconImage.Get()) lock->SetActive(locked);
    if (auto* frame = selectFrame.Get()) frame->SetActive(selected);
    if (auto* view = productView.Get()) view->GetEntity().SetActive(!locked);
}

eng::Routine ShopProductPanel::FlashPanel() {
    eng::ui::Image* background = backgroundImage.Get();
    if (!background) co_return;
    // Taken as the resting colour to return to, so a flash should not start while another is still
    // tinting the background.
    const eng::Color from = background->color;
    const eng::Color to = Darker(from);
    const eng::Ref<eng::ui::Image> image(background);
    // Legs 0 and 2 darken, 1 and 3 return, which makes two flashes; the first blends in bytes, the
    // second in floats.
    for (int leg = 0; leg < 4; ++leg) {
        const eng::Color a = leg % 2 == 0 ? from : to;
        const eng::Color b = leg % 2 == 0 ? to : from;
        for (int i = 0; i < FlashSteps; ++i) {
            // Step 0 gives exactly the leg's start colour and step 3 about 0.46 of the way. The
            // end colour comes as the first step of the next leg.
            const float t = static_cast<float>(i) / 6.5f;
            // Tested on every step, because the image can be destroyed while the routine is
            // suspended.
            if (!image) co_return;
            image->color = leg < 2 ? Lerp8(a, b, t) : LerpF(a, b, t);
            co_await eng::wait::NextFixedStep();
        }
    }
    // The last leg has no successor to supply its end colour, so the original is put back here.
    if (image) image->color = from;
}

}  // namespace game
