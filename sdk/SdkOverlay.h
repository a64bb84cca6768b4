#pragma once
#include <string>

namespace sdk {

// What the local SDK has on screen, for the presentation layer to draw each frame. The SDK never draws:
// the presentation layer reads this state and forwards clicks to LocalSdk::PressClose / PressAccept.
enum class OverlayKind {
    None,
    Interstitial,     // full screen, closes itself when secondsLeft reaches 0
    Rewarded,         // full screen with a countdown; closing before the end forfeits the reward
    RatingPrompt,     // small dialog
    ConsentRequest,   // small dialog
    ConsentRevoked,   // small dialog, a notice with one button
};

const char* OverlayKindName(OverlayKind kind);

struct SdkOverlay {
    OverlayKind kind = OverlayKind::None;
    std::string placement;     // ads only
    std::string title;
    std::string body;
    float totalSeconds = 0;    // ads only: the length of the ad
    float secondsLeft = 0;     // ads only: counts down to 0
    bool hasClose = false;     // a close (or decline) button is there
    std::string closeLabel;
    bool hasAccept = false;    // dialogs only: an accept button is there
    std::string acceptLabel;

    bool IsShown() const { return kind != OverlayKind::None; }
    // Ads cover the whole window; dialogs are centred boxes over a dimmed game. Both take every click.
    bool IsFullScreen() const { return kind == OverlayKind::Interstitial || kind == OverlayKind::Rewarded; }
};

// The banner strip, as fractions of the window (x, y from the top-left corner).
struct SdkBanner {
    bool visible = false;
    float x = 0.0f;
    float y = 0.92f;
    float width = 1.0f;
    float height = 0.08f;
    std::string text;
};

}  // namespace sdk
