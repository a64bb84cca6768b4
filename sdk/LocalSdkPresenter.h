#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/PointerEvent.h"
#include "engine/render/TextTextures.h"
#include "sdk/OverlayPainter.h"
#include "sdk/SdkOverlay.h"

struct SDL_Renderer;

namespace eng::app {
class Application;
}

namespace sdk {

class LocalSdk;

// Where the parts of the SDK's overlays sit in a window of a given size, in pixels. Sizes follow the
// window height, so a high-DPI window gets the same look at more pixels.
struct PresenterLayout {
    PixelRect banner;  // empty when no banner is shown
    PixelRect panel;   // the dialog box, or the card of a full-screen ad
    PixelRect close;   // close / decline button; empty when the overlay has none
    PixelRect accept;  // accept button of a dialog; empty when the overlay has none
};

// Draws the local SDK's banner, ads and dialogs on top of everything, and turns clicks on them into
// LocalSdk::PressClose / PressAccept (which take effect on the SDK's next Update).
//
// Input: put HandlePointer in front of the game's pointer sink (Filter does it). While an overlay is up
// every press is taken, on a button or not, and so is a press in the frame an overlay closed; with none
// up only presses on the banner strip are. A button
// acts on release over it. Drags and releases of a pointer that went down in the game before the
// overlay appeared still go to the game, so its press ends normally.
//
// Chained by hand in front of the input system:
//     app.SetPointerSink(presenter.Filter([&](const PointerEvent& e) { pointerInput.Feed(e); }));
// or with AttachPresenter below, after the game has set its sink.
//
// The hooks handed out (Filter, DrawHook, DebugKeyHook) stay safe to call after the presenter is gone:
// they do nothing then.
class LocalSdkPresenter {
public:
    using PointerSink = std::function<void(const eng::input::PointerEvent&)>;
    // Above the game and its UI.
    static constexpr int OverlayOrder = 100000;

    explicit LocalSdkPresenter(LocalSdk& localSdk);
    ~LocalSdkPresenter();
    LocalSdkPresenter(const LocalSdkPresenter&) = delete;
    LocalSdkPresenter& operator=(const LocalSdkPresenter&) = delete;

    // Draws what the SDK has on screen now.
    void Draw(SDL_Renderer* renderer, int width, int height);
    // Frees the cached text textures; the renderer they were drawn with must still be alive.
    void ReleaseTextures() { _text.Release(); }
    int TextTextureCount() const { return static_cast<int>(_text.Count()); }
    // Screen pixels of the current screen size. True when the event was taken.
    bool HandlePointer(const eng::input::PointerEvent& event);

    // Debug keys (SDL key codes): I interstitial, R rewarded, B banner on/off, P rating prompt,
    // C consent request, W withdraw consent. True when the key was one of them.
    bool HandleDebugKey(int sdlKeycode);
    // LASSODROP_DEBUG_ADS=1 in the environment.
    static bool DebugAdsRequested();

    // A sink that offers each event to HandlePointer first and passes the rest to `next`.
    PointerSink Filter(PointerSink next);
    std::function<void(SDL_Renderer*, int, int)> DrawHook();
    std::function<void(int)> DebugKeyHook();

    PresenterLayout Layout(int width, int height) const;
    static PixelRect BannerRect(const SdkBanner& banner, int width, int height);
    // The banner's text as drawn between its tag and its button: a smaller size first (down to 60 %), then
    // cut with an ellipsis, so it never runs under the button.
    struct FittedText {
        std::string text;
        int pixelSize;
    };
    static FittedText FitText(const std::string& text, int pixelSize, bool bold, float maxWidth);

    // Clicks on the banner strip so far.
    int BannerClicks() const { return _bannerClicks; }

private:
    enum class Target { None, Close, Accept, Banner, Blocked };
    struct Press {
        int pointerId;
        Target target;
        OverlayKind overlay;  // what was on screen at the press
        eng::Vec2 position;
    };

    Target HitTest(eng::Vec2 point) const;
    void Activate(Target target);
    std::string Text(const std::string& key, const std::string& fallback) const;
    void DrawBanner(OverlayPainter& painter, const PixelRect& strip, float unit) const;
    void DrawAd(OverlayPainter& painter, const PresenterLayout& layout, int width, int height,
                float unit) const;
    void DrawDialog(OverlayPainter& painter, const PresenterLayout& layout, int width, int height,
                    float unit) const;
    void DrawCloseButton(OverlayPainter& painter, const PixelRect& button, bool held) const;
    void DrawButton(OverlayPainter& painter, const PixelRect& button, const std::string& label, bool primary,
                    bool held, float unit) const;
    bool IsHeld(Target target, const PixelRect& rect) const;

    LocalSdk& _sdk;
    // Shared with the hooks; cleared when the presenter goes.
    std::shared_ptr<LocalSdkPresenter*> _self;
    std::vector<Press> _presses;
    // Pointers whose press went to the game.
    std::vector<int> _gamePointers;
    int _bannerClicks = 0;
    eng::gfx::TextTextures _text;
};

// Puts the presenter on the application: draws at OverlayOrder, filters in front of the pointer sink set
// so far (call it after the game set its sink), and with LASSODROP_DEBUG_ADS=1 takes the debug keys of
// the window. The LocalSdk must outlive the returned presenter; the caller still drives LocalSdk::Update.
std::unique_ptr<LocalSdkPresenter> AttachPresenter(LocalSdk& localSdk, eng::app::Application& app);

}  // namespace sdk
