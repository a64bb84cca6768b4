/*
 * Draws the simulated banner, full-screen ads and dialogs with SDL, and turns clicks on them into
 * calls to the SDK. Layout derives the rectangles anew from the SDK's state and a window size;
 * Draw paints them and HitTest looks pointers up in them, so a button that is moved there moves
 * for both. The pointer filter sits in front of the game's own sink and settles at each press
 * whether the pointer belongs to the overlay or to the game until its release. The hooks given out
 * share a cell with the presenter that its destructor clears, so they may outlive it.
 * AttachPresenter does the wiring, and the caller keeps the result alive.
 */
#include "sdk/LocalSdkPresenter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/app/Application.h"
#include "engine/app/Window.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "sdk/LocalSdk.h"

namespace sdk {
namespace {

using eng::Vec2;

constexpr Rgba White{255, 255, 255, 255};
constexpr Rgba Ink{44, 48, 66, 255};
constexpr Rgba SoftInk{96, 102, 124, 255};
constexpr Rgba Dim{10, 12, 24, 150};
constexpr Rgba TagYellow{255, 204, 64, 255};
constexpr Rgba Accent{255, 150, 48, 255};

// Line top that centres a line of DejaVu text of this size on y.
float CentredTop(float y, int pixelSize) {
    // The factor puts the middle of the glyphs, not of the line box, on y: size 20 centred on y =
    // 100 starts at 88.4.
    return y - static_cast<float>(pixelSize) * 0.58f;
}

int FontSize(float pixels) {
    // The floor of 6 keeps text drawable in tiny windows: 2.2 units at a height of 200 is 4.4
    // pixels, which rounds to 4 and is raised to 6.
    return std::max(6, static_cast<int>(std::lround(pixels)));
}

// The parts of a dialog, top to bottom, in pixels.
struct DialogMetrics {
    float pad, width, height;
    float starsHeight;  // 0 without the stars row
    int titleSize, bodySize, buttonSize;
    float titleLine, bodyLine, buttonHeight;
    // Already wrapped to the inner width; the number of lines feeds into height.
    std::vector<std::string> title, body;
};

// Works only from its arguments, because Layout and DrawDialog each call it and must get the same
// numbers. Any vertical space added to the drawing has to be added to the height here too, or the
// text runs into the buttons.
DialogMetrics MeasureDialog(const SdkOverlay& overlay, int width, float unit) {
    DialogMetrics m;
    m.pad = 2.6f * unit;
    // Limited by the window's width on narrow screens and by its height on others: 720x1600 has a
    // unit of 16, so 633.6 wins over 736.
    m.width = std::min(0.88f * static_cast<float>(width), 46.f * unit);
    m.starsHeight = overlay.kind == OverlayKind::RatingPrompt ? 6.f * unit : 0.f;
    m.titleSize = FontSize(2.8f * unit);
    m.bodySize = FontSize(2.2f * unit);
    m.buttonSize = FontSize(2.3f * unit);
    m.titleLine = 4.f * unit;
    m.bodyLine = 3.1f * unit;
    m.buttonHeight = 6.2f * unit;
    const float inner = m.width - 2 * m.pad;
    m.title = OverlayPainter::Wrap(overlay.title, m.titleSize, true, inner);
    m.body = OverlayPainter::Wrap(overlay.body, m.bodySize, false, inner);
    // With a unit of 10, one title line, two body lines and no stars: 26 + 0 + 40 + 12 + 62 + 30 +
    // 62 + 26 = 258 pixels.
    m.height = m.pad + m.starsHeight + m.titleLine * static_cast<float>(m.title.size()) + 1.2f * unit +
               m.bodyLine * static_cast<float>(m.body.size()) + 3.f * unit + m.buttonHeight + m.pad;
    return m;
}

// Ten points, 36 degrees apart, alternate between the outer radius and 0.45 of it, which gives
// five tips. The first is at -90 degrees, which points up because y grows downwards. The shape is
// concave, so it has to be filled as a fan from its centre.
std::vector<Vec2> StarOutline(Vec2 centre, float radius) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        float a = (-90.f + 36.f * static_cast<float>(i)) * eng::Deg2Rad;
        float r = i % 2 == 0 ? radius : radius * 0.45f;
        points.push_back({centre.x + std::cos(a) * r, centre.y + std::sin(a) * r});
    }
    return points;
}

}  // namespace

// The cell holds a plain pointer to this presenter. Each hook copies the shared_ptr, so the cell
// itself lives as long as the last hook.
LocalSdkPresenter::LocalSdkPresenter(LocalSdk& localSdk)
    : _sdk(localSdk), _self(std::make_shared<LocalSdkPresenter*>(this)) {}

// From here on the hooks find null: drawing and debug keys do nothing, and pointer events go
// straight on to the game.
LocalSdkPresenter::~LocalSdkPresenter() {
    *_self = nullptr;
}

// Only the exact value "1" turns the keys on; an unset variable, an empty one or "true" leaves
// them off.
bool LocalSdkPresenter::DebugAdsRequested() {
    const char* value = std::getenv("LASSODROP_DEBUG_ADS");
    return value && std::strcmp(value, "1") == 0;
}

// Wraps the given sink: events the overlay consumes stop here, the rest go on unchanged. The sink
// may be empty, in which case those events are dropped.
LocalSdkPresenter::PointerSink LocalSdkPresenter::Filter(PointerSink next) {
    return [self = _self, next = std::move(next)](const eng::input::PointerEvent& event) {
        if (*self && (*self)->HandlePointer(event)) return;
        if (next) next(event);
    };
}

std::function<void(SDL_Renderer*, int, int)> LocalSdkPresenter::DrawHook() {
    return [self = _self](SDL_Renderer* renderer, int width, int height) {
        if (*self) (*self)->Draw(renderer, width, height);
    };
}

// The key sink returns nothing, so whether the key was recognised is lost here.
std::function<void(int)> LocalSdkPresenter::DebugKeyHook() {
    return [self = _self](int key) {
        if (*self) (*self)->HandleDebugKey(key);
    };
}

// The banner's position and size are fractions of the window. Both edges are rounded and the size
// is taken from their difference: at a height of 1003 a strip from 0.9 to 1.0 runs from 903 to
// 1003 and is 100 pixels high.
PixelRect LocalSdkPresenter::BannerRect(const SdkBanner& banner, int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Whole pixels, so the strip meets the window edge exactly.
    float left = std::round(banner.x * w), top = std::round(banner.y * h);
    float right = std::round((banner.x + banner.width) * w),
          bottom = std::round((banner.y + banner.height) * h);
    // A negative size becomes zero, so the rectangle counts as empty.
    return {left, top, std::max(0.f, right - left), std::max(0.f, bottom - top)};
}

// Rectangles left unset stand for parts that are not there; the drawing code tests them with
// Empty. Nothing is cached, so a change in the SDK's state shows up on the next call.
PresenterLayout LocalSdkPresenter::Layout(int width, int height) const {
    PresenterLayout layout;
    if (width <= 0 || height <= 0) return layout;
    const float w = static_cast<float>(width), h = static_cast<float>(height), unit = h / 100.f;
    const SdkBanner& banner = _sdk.GetBanner();
    if (banner.visible) layout.banner = BannerRect(banner, width, height);

    const SdkOverlay& overlay = _sdk.GetOverlay();
    if (!overlay.IsShown()) return layout;
    if (overlay.IsFullScreen()) {
        // At 1080x1920 the unit is 19.2, so the card is min(907.2, 883.2) = 883.2 wide and, for a
        // rewarded ad, min(1536, 1036.8) = 1036.8 high.
        float cardW = std::min(0.84f * w, 46.f * unit);
        float cardH = std::min(0.8f * h, (overlay.kind == OverlayKind::Rewarded ? 54.f : 50.f) * unit);
        layout.panel = {(w - cardW) / 2, (h - cardH) / 2, cardW, cardH};
        const float size = 6.5f * unit, margin = 2.5f * unit;
        // Placed in the window's top right corner, not on the card. While the overlay has no close
        // button the rectangle stays unset, so a tap there is merely blocked.
        if (overlay.hasClose) layout.close = {w - margin - size, margin, size, size};
        return layout;
    }
    DialogMetrics m = MeasureDialog(overlay, width, unit);
    layout.panel = {(w - m.width) / 2, (h - m.height) / 2, m.width, m.height};
    const float inner = m.width - 2 * m.pad, gap = 2.f * unit;
    // Measured up from the panel's bottom, which lands on the button row that MeasureDialog
    // reserved.
    const float top = layout.panel.Bottom() - m.pad - m.buttonHeight;
    if (overlay.hasAccept) {
        // Two halves with a gap between: an inner width of 400 and a gap of 20 give 190 each.
        // Accept keeps the right half even when there is no close button.
        float bw = (inner - gap) / 2;
        if (overlay.hasClose) layout.close = {layout.panel.x + m.pad, top, bw, m.buttonHeight};
        layout.accept = {layout.panel.Right() - m.pad - bw, top, bw, m.buttonHeight};
    } else if (overlay.hasClose) {
        // A lone close button is centred and capped, so it does not stretch across a wide panel.
        float bw = std::min(inner, 26.f * unit);
        layout.close = {(w - bw) / 2, top, bw, m.buttonHeight};
    }
    return layout;
}

// Uses the Screen size, while Draw is handed its size by the caller; both have to be in the same
// pixels as the event positions, or clicks miss what is drawn.
LocalSdkPresenter::Target LocalSdkPresenter::HitTest(Vec2 point) const {
    const PresenterLayout layout = Layout(eng::gfx::Screen::Width(), eng::gfx::Screen::Height());
    if (_sdk.GetOverlay().IsShown()) {
        if (layout.close.Contains(point)) return Target::Close;
        if (layout.accept.Contains(point)) return Target::Accept;
        // An overlay is modal: whatever is not one of its buttons is swallowed, the banner beneath
        // it included.
        return Target::Blocked;
    }
    if (layout.banner.Contains(point)) return Target::Banner;
    return Target::None;
}

// Returns true when the event is consumed and must not reach the game. A press puts the pointer's
// id into either _presses or _gamePointers, never both, and that choice holds until the pointer is
// released or cancelled.
bool LocalSdkPresenter::HandlePointer(const eng::input::PointerEvent& event) {
    using Phase = eng::input::PointerEvent::Phase;
    const int id = event.pointerId;
    auto press =
        std::find_if(_presses.begin(), _presses.end(), [id](const Press& p) { return p.pointerId == id; });
    auto game = std::find(_gamePointers.begin(), _gamePointers.end(), id);

    if (event.phase == Phase::Down) {
        // A down for a pointer still held means its release was lost: start afresh.
        if (press != _presses.end()) _presses.erase(press);
        if (game != _gamePointers.end()) _gamePointers.erase(game);
        Target target = HitTest(event.screenPosition);
        // A tap in the frame an overlay went away was aimed at the overlay.
        if (target == Target::None && _sdk.HasOverlayJustClosed()) target = Target::Blocked;
        // The game keeps this pointer even if an overlay opens in the middle of a drag, so it
        // still receives the release that matches its press.
        if (target == Target::None) {
            _gamePointers.push_back(id);
            return false;
        }
        // Blocked presses are recorded as well, so that their moves and release are swallowed
        // along with the press.
        _presses.push_back({id, target, _sdk.GetOverlay().kind, event.screenPosition});
        return true;
    }
    if (press != _presses.end()) {
        // Followed on moves too, so a button stops looking pressed once the pointer slides off it.
        press->position = event.screenPosition;
        if (event.phase == Phase::Up || event.phase == Phase::Cancel) {
            // Copied first, because erasing the entry invalidates the iterator.
            Press done = *press;
            _presses.erase(press);
            // A click: released over what it went down on, with the same overlay still up.
            if (event.phase == Phase::Up && done.overlay == _sdk.GetOverlay().kind &&
                HitTest(event.screenPosition) == done.target)
                Activate(done.target);
        }
        return true;
    }
    if (game != _gamePointers.end() && (event.phase == Phase::Up || event.phase == Phase::Cancel))
        _gamePointers.erase(game);
    // Also reached by pointers whose press was not seen here, such as a mouse that only hovers;
    // they pass to the game.
    return false;
}

void LocalSdkPresenter::Activate(Target target) {
    switch (target) {
        case Target::Close:
            _sdk.PressClose();
            break;
        case Target::Accept:
            _sdk.PressAccept();
            break;
        case Target::Banner:
            // A banner click is only counted and logged; it opens nothing and leaves the banner
            // up.
            ++_bannerClicks;
            eng::Log::Info("Banner ad clicked");
            break;
        case Target::None:
        // Blocked arrives here when a tap both starts and ends on the overlay outside its buttons.
        // None is never recorded as a press, so it is listed only to complete the switch.
        case Target::Blocked:
            break;
    }
}

// Returns true for a key it knows, even if the SDK then declines to show anything.
bool LocalSdkPresenter::HandleDebugKey(int sdlKeycode) {
    switch (sdlKeycode) {
        case SDLK_i:
            _sdk.ShowInterstitial("debug_interstitial");
            return true;
        case SDLK_r:
            _sdk.ShowRewarded("debug_rewarded", [](bool success) {
                eng::Log::Info(success ? "Debug rewarded ad: reward earned" : "Debug rewarded ad: no reward");
            });
            return true;
        case SDLK_b:
            // Toggles on what is on screen now, not on what was last asked for.
            if (_sdk.GetBanner().visible)
                _sdk.HideBanner();
            else
                _sdk.ShowBanner();
            return true;
        case SDLK_p:
            _sdk.ShowRatingPrompt();
            // ShowRatingPrompt returns nothing, so the overlay's kind is read to find out whether
            // the prompt came up.
            if (_sdk.GetOverlay().kind != OverlayKind::RatingPrompt)
                eng::Log::Info(
                    "Rating prompt not shown now: it shows once per run, after an open overlay, never once "
                    "answered");
            return true;
        case SDLK_c:
            _sdk.RequestConsent();
            return true;
        case SDLK_w:
            _sdk.RevokeConsent();
            return true;
        default:
            return false;
    }
}

// An empty result, or the key itself coming back, counts as a missing translation and gives the
// fallback, so raw keys do not appear on screen.
std::string LocalSdkPresenter::Text(const std::string& key, const std::string& fallback) const {
    std::string text = _sdk.GetLocalizedString(key, std::nullopt, std::nullopt);
    return text.empty() || text == key ? fallback : text;
}

// True while a pointer that went down on this target is still inside its rectangle; with several
// pointers, one is enough.
bool LocalSdkPresenter::IsHeld(Target target, const PixelRect& rect) const {
    return std::any_of(_presses.begin(), _presses.end(),
                       [&](const Press& p) { return p.target == target && rect.Contains(p.position); });
}

void LocalSdkPresenter::Draw(SDL_Renderer* renderer, int width, int height) {
    if (!renderer || width <= 0 || height <= 0) return;
    const SdkOverlay& overlay = _sdk.GetOverlay();
    const PresenterLayout layout = Layout(width, height);
    // With nothing to show, it returns before a painter is made.
    if (layout.banner.Empty() && !overlay.IsShown()) return;
    OverlayPainter painter(renderer, &_text);
    const float unit = static_cast<float>(height) / 100.f;
    // The banner goes first, so that an ad covers it and a dialog's dimming falls on it as well.
    if (!layout.banner.Empty()) DrawBanner(painter, layout.banner, unit);
    if (overlay.IsFullScreen())
        DrawAd(painter, layout, width, height, unit);
    else if (overlay.IsShown())
        DrawDialog(painter, layout, width, height, unit);
    // Comes after the last text of the frame has been drawn.
    _text.EndFrame();
}

// Shrinks the whole text first and cuts it only when the smallest size is still too wide. The
// result carries the size used, and the caller must draw with that size, not the one it asked for.
LocalSdkPresenter::FittedText LocalSdkPresenter::FitText(const std::string& text, int pixelSize, bool bold,
                                                         float maxWidth) {
    if (maxWidth <= 0) return {std::string(), pixelSize};
    // Sixty percent in whole numbers: 20 gives 12, so sizes 20 down to 12 are tried. The floor of
    // 1 keeps the size positive.
    const int smallest = std::max(1, pixelSize * 6 / 10);
    for (int size = pixelSize; size >= smallest; --size)
        if (OverlayPainter::TextWidth(text, size, bold) <= maxWidth) return {text, size};
    const std::string ellipsis = "\u2026";
    std::string cut = text;
    // Cuts one character per round and measures again with the ellipsis added. For "Café" the
    // first round removes both bytes of the last letter, so no half character is left behind. The
    // last round tries the ellipsis alone.
    while (!cut.empty()) {
        // Drop one UTF-8 character from the end: its continuation bytes, then its lead byte.
        while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) cut.pop_back();
        if (!cut.empty()) cut.pop_back();
        if (OverlayPainter::TextWidth(cut + ellipsis, smallest, bold) <= maxWidth)
            return {cut + ellipsis, smallest};
    }
    // Not even the ellipsis fits, so nothing is drawn.
    return {std::string(), smallest};
}

// Nearly all measures here are shares of the strip's height, so the contents scale with the strip
// and not with the window.
void LocalSdkPresenter::DrawBanner(OverlayPainter& painter, const PixelRect& strip, float unit) const {
    const float sh = strip.h, cy = strip.y + sh / 2;
    painter.FillRoundedRect(strip, 0, {46, 50, 72, 250}, {28, 30, 44, 250});
    painter.FillRect({strip.x, strip.y, strip.w, std::max(1.f, 0.15f * unit)}, {255, 255, 255, 60});
    if (IsHeld(Target::Banner, strip)) painter.FillRect(strip, {255, 255, 255, 30});

    // "Ad" tag, then the text, then an arrow at the right end.
    const std::string tag = Text("sdk_ad_tag", "Ad");
    const int tagSize = FontSize(0.26f * sh);
    // The 0.36 is padding, half of it on each side of the tag's text.
    const float tagH = 0.40f * sh, tagW = OverlayPainter::TextWidth(tag, tagSize, true) + 0.36f * sh;
    const PixelRect tagRect{strip.x + 0.22f * sh, cy - tagH / 2, tagW, tagH};
    painter.FillRoundedRect(tagRect, 0.12f * sh, TagYellow);
    painter.Text(tag, tagSize, true, Ink, tagRect.Centre().x, CentredTop(cy, tagSize), TextAlign::Centre);

    const float ax = strip.Right() - 0.42f * sh, arm = 0.12f * sh, thick = std::max(1.5f, 0.045f * sh);
    const float textX = tagRect.Right() + 0.22f * sh;
    // The text may run from the tag to just short of the arrow's circle, whose radius is 0.24 of
    // the height, with a 0.15 gap. For a strip 1000 by 100 at x = 0 and a tag text 40 wide, textX
    // is 120, ax is 958 and 799 pixels remain.
    const FittedText fitted =
        FitText(_sdk.GetBanner().text, FontSize(0.30f * sh), false, ax - 0.24f * sh - 0.15f * sh - textX);
    painter.Text(fitted.text, fitted.pixelSize, false, White, textX, CentredTop(cy, fitted.pixelSize),
                 TextAlign::Left);

    painter.FillCircle({ax, cy}, 0.24f * sh, {255, 255, 255, 40});
    painter.Line({ax - arm * 0.5f, cy - arm}, {ax + arm * 0.5f, cy}, thick, White);
    painter.Line({ax + arm * 0.5f, cy}, {ax - arm * 0.5f, cy + arm}, thick, White);
}

// The radius comes from the width alone, which relies on Layout making this rectangle square. When
// held, the disc shrinks slightly and darkens, while the clickable rectangle stays the same.
void LocalSdkPresenter::DrawCloseButton(OverlayPainter& painter, const PixelRect& button, bool held) const {
    const Vec2 c = button.Centre();
    const float r = button.w / 2;
    painter.FillCircle({c.x, c.y + 0.06f * r}, r, {0, 0, 0, 70});
    painter.FillCircle(c, r * (held ? 0.94f : 1.f),
                       held ? Rgba{226, 228, 236, 255} : Rgba{250, 250, 252, 240});
    const float arm = 0.32f * r, thick = std::max(2.f, 0.14f * r);
    painter.Line({c.x - arm, c.y - arm}, {c.x + arm, c.y + arm}, thick, Ink);
    painter.Line({c.x - arm, c.y + arm}, {c.x + arm, c.y - arm}, thick, Ink);
}

void LocalSdkPresenter::DrawButton(OverlayPainter& painter, const PixelRect& button, const std::string& label,
                                   bool primary, bool held, float unit) const {
    // The face is shorter than the button by this drop, which leaves a darker lip showing below
    // it. When held, the face sinks by 60 percent of it: with a unit of 10 the drop is 6, the face
    // moves 3.6 and 2.4 of the lip remains.
    const float radius = button.h * 0.45f, drop = 0.6f * unit;
    PixelRect face = button;
    face.h -= drop;
    if (held) face.y += drop * 0.6f;
    painter.FillRoundedRect({button.x, button.y + drop, button.w, button.h - drop}, radius,
                            primary ? Rgba{196, 84, 22, 255} : Rgba{176, 182, 198, 255});
    if (primary)
        painter.FillRoundedRect(face, radius, held ? Rgba{250, 170, 60, 255} : Rgba{255, 196, 72, 255},
                                held ? Rgba{232, 112, 30, 255} : Accent);
    else
        painter.FillRoundedRect(face, radius, held ? Rgba{220, 224, 234, 255} : Rgba{244, 246, 251, 255},
                                held ? Rgba{206, 210, 222, 255} : Rgba{224, 228, 238, 255});
    const int size = FontSize(2.3f * unit);
    painter.Text(label, size, true, primary ? White : Ink, face.Centre().x, CentredTop(face.Centre().y, size),
                 TextAlign::Centre);
}

void LocalSdkPresenter::DrawAd(OverlayPainter& painter, const PresenterLayout& layout, int width, int height,
                               float unit) const {
    const SdkOverlay& overlay = _sdk.GetOverlay();
    const bool rewarded = overlay.kind == OverlayKind::Rewarded;
    const float w = static_cast<float>(width);
    const PixelRect screen{0, 0, w, static_cast<float>(height)};
    if (rewarded)
        painter.FillRoundedRect(screen, 0, {22, 104, 122, 255}, {10, 38, 60, 255});
    else
        painter.FillRoundedRect(screen, 0, {74, 58, 148, 255}, {26, 22, 60, 255});

    // The share of time left, from 1 down to 0, drives both the ring and the bar. An ad without a
    // duration gets 0 rather than a division by zero.
    const float remaining =
        overlay.totalSeconds > 0 ? std::clamp(overlay.secondsLeft / overlay.totalSeconds, 0.f, 1.f) : 0.f;
    const PixelRect& card = layout.panel;
    const float pad = 2.6f * unit, radius = 3.f * unit;
    painter.DropShadow(card, radius, 0.9f * unit, {0, 0, 0, 70});
    painter.FillRoundedRect(card, radius, {255, 255, 255, 255}, {240, 242, 250, 255});

    const std::string tag = Text("sdk_ad_tag", "Ad");
    const int tagSize = FontSize(1.9f * unit);
    const PixelRect tagRect{card.x + pad, card.y + pad,
                            OverlayPainter::TextWidth(tag, tagSize, true) + 1.6f * unit, 3.f * unit};
    painter.FillRoundedRect(tagRect, 0.8f * unit, TagYellow);
    painter.Text(tag, tagSize, true, Ink, tagRect.Centre().x, CentredTop(tagRect.Centre().y, tagSize),
                 TextAlign::Centre);

    // Each branch must set this to where the title starts, below its picture.
    float y;
    if (rewarded) {
        // The countdown: a ring that empties and the whole seconds left.
        const Vec2 c{card.Centre().x, card.y + 17.f * unit};
        const float r = 10.f * unit, thick = 1.5f * unit;
        painter.FillCircle(c, r, {232, 246, 248, 255});
        // A full pale ring lies underneath, so the part that has already run out stays visible.
        painter.Arc(c, r, thick, 1.f, {204, 222, 228, 255});
        painter.Arc(c, r, thick, remaining, {24, 168, 160, 255});
        const int numberSize = FontSize(9.f * unit);
        // Rounds up, so 4.2 shows 5 and the last half second still shows 1. The small offset keeps
        // float noise from adding a second: 4.00005 shows 4, not 5.
        const std::string seconds = std::to_string(static_cast<int>(std::ceil(overlay.secondsLeft - 1e-4f)));
        painter.Text(seconds, numberSize, true, Ink, c.x, CentredTop(c.y, numberSize), TextAlign::Centre);
        y = c.y + r + 3.f * unit;
    } else {
        // A playful placeholder for the advertised game.
        const PixelRect art{card.x + pad, tagRect.Bottom() + 1.6f * unit, card.w - 2 * pad, 20.f * unit};
        painter.FillRoundedRect(art, 2.f * unit, {255, 184, 80, 255}, {244, 96, 98, 255});
        const Vec2 ac = art.Centre();
        painter.Arc({ac.x, ac.y + 1.f * unit}, 7.f * unit, 0.9f * unit, 1.f, {255, 255, 255, 200});
        painter.FillCircle({ac.x - 2.5f * unit, ac.y + 2.f * unit}, 2.2f * unit, White);
        painter.FillCircle({ac.x + 2.6f * unit, ac.y - 0.5f * unit}, 1.8f * unit, {255, 236, 140, 255});
        painter.FillCircle({ac.x + 0.6f * unit, ac.y + 4.2f * unit}, 1.4f * unit, {120, 220, 255, 255});
        y = art.Bottom() + 3.f * unit;
    }
    const int titleSize = FontSize(3.2f * unit), bodySize = FontSize(2.2f * unit);
    const PixelRect text{card.x + pad, y, card.w - 2 * pad, 0};
    // The title may wrap, so the height it took decides where the body begins.
    y += painter.WrappedText(overlay.title, titleSize, true, Ink, text, 4.2f * unit, TextAlign::Centre);
    y += 0.8f * unit;
    painter.WrappedText(overlay.body, bodySize, false, SoftInk, {text.x, y, text.w, 0}, 3.1f * unit,
                        TextAlign::Centre);

    // Foot of the card: the time bar, and for rewarded ads what closing early means.
    const PixelRect track{card.x + pad, card.Bottom() - pad - 1.f * unit, card.w - 2 * pad, 1.f * unit};
    painter.FillRoundedRect(track, track.h / 2, {222, 226, 236, 255});
    // Keeps its left end fixed and shortens from the right as time runs out.
    painter.FillRoundedRect({track.x, track.y, track.w * remaining, track.h}, track.h / 2,
                            rewarded ? Rgba{24, 168, 160, 255} : Accent);
    if (rewarded) {
        const int noteSize = FontSize(1.8f * unit);
        painter.WrappedText(Text("sdk_rewarded_close_note", "Closing early means no reward"), noteSize, false,
                            {196, 70, 60, 255}, {track.x, track.y - 4.4f * unit, track.w, 0}, 2.4f * unit,
                            TextAlign::Centre);
    }
    // Drawn last, on top of everything, and only when Layout provides it, so it is never visible
    // without being clickable.
    if (!layout.close.Empty()) DrawCloseButton(painter, layout.close, IsHeld(Target::Close, layout.close));
}

void LocalSdkPresenter::DrawDialog(OverlayPainter& painter, const PresenterLayout& layout, int width,
                                   int height, float unit) const {
    const SdkOverlay& overlay = _sdk.GetOverlay();
    painter.FillScreen(Dim, width, height);
    const PixelRect& panel = layout.panel;
    // Measured again with the same inputs Layout used for the panel, so the text wraps to the
    // lines the panel was sized for. The steps of y below have to match the terms of that height.
    const DialogMetrics m = MeasureDialog(overlay, width, unit);
    const float radius = 2.6f * unit;
    painter.DropShadow(panel, radius, 0.8f * unit, {0, 0, 0, 80});
    painter.FillRoundedRect(panel, radius, {255, 255, 255, 255}, {243, 245, 251, 255});

    float y = panel.y + m.pad;
    const float cx = panel.Centre().x;
    if (m.starsHeight > 0) {
        const float r = 2.2f * unit, step = 5.2f * unit;
        // The stars are decoration and cannot be tapped. Subtracting 2 centres the five on the
        // panel: with a unit of 10 they sit at -104, -52, 0, 52 and 104 pixels from the middle.
        // Each has a darker copy slightly below it as a shadow.
        for (int i = 0; i < 5; ++i) {
            Vec2 c{cx + (static_cast<float>(i) - 2.f) * step, y + 2.4f * unit};
            painter.FillFan({c.x, c.y + 0.12f * unit}, StarOutline({c.x, c.y + 0.3f * unit}, r),
                            {214, 150, 20, 255});
            painter.FillFan(c, StarOutline(c, r), TagYellow);
        }
        y += m.starsHeight;
    }
    for (const auto& line : m.title) {
        // Centres the text within its taller line, taking the text's height as 1.16 times its
        // size: with a unit of 10 that is (40 - 32.48) / 2 = 3.76 pixels of space above it.
        painter.Text(line, m.titleSize, true, Ink, cx,
                     y + (m.titleLine - 1.16f * static_cast<float>(m.titleSize)) / 2, TextAlign::Centre);
        y += m.titleLine;
    }
    y += 1.2f * unit;
    for (const auto& line : m.body) {
        painter.Text(line, m.bodySize, false, SoftInk, cx, y, TextAlign::Centre);
        y += m.bodyLine;
    }
    // Close gets the highlighted look only when it is the sole button; next to an accept button it
    // is the plain one.
    if (!layout.close.Empty())
        DrawButton(painter, layout.close, overlay.closeLabel, !overlay.hasAccept,
                   IsHeld(Target::Close, layout.close), unit);
    if (!layout.accept.Empty())
        DrawButton(painter, layout.accept, overlay.acceptLabel, true, IsHeld(Target::Accept, layout.accept),
                   unit);
}

// Dropping the returned presenter ends the overlay, although the hooks stay installed.
std::unique_ptr<LocalSdkPresenter> AttachPresenter(LocalSdk& localSdk, eng::app::Application& app) {
    auto presenter = std::make_unique<LocalSdkPresenter>(localSdk);
    app.Render().AddOverlay(LocalSdkPresenter::OverlayOrder, presenter->DrawHook());
    // Wraps the sink that is set at this moment, so the game's own sink has to be in place before
    // this call.
    app.SetPointerSink(presenter->Filter(app.GetPointerSink()));
    if (LocalSdkPresenter::DebugAdsRequested()) {
        // A run without a window gets no debug keys, even when they were requested.
        if (eng::Window* window = app.GetWindow()) {
            window->SetKeySink(presenter->DebugKeyHook());
            eng::Log::Info(
                "Ad debug keys: I interstitial, R rewarded, B banner, P rating prompt, C consent, W withdraw "
                "consent");
        }
    }
    return presenter;
}

}  // namespace sdk
