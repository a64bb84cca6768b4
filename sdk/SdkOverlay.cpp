/*
 * Turns an overlay kind into fixed lowercase text that callers must not free.
 */
#include "sdk/SdkOverlay.h"

namespace sdk {

const char* OverlayKindName(OverlayKind kind) {
    switch (kind) {
        case OverlayKind::None: return "none";
        case OverlayKind::Interstitial: return "interstitial";
        case OverlayKind::Rewarded: return "rewarded";
        case OverlayKind::RatingPrompt: return "rating prompt";
        case OverlayKind::ConsentRequest: return "consent request";
        case OverlayKind::ConsentRevoked: return "consent revoked";
    }
    // Reached only by a value outside the enumerators, which reads as no overlay.
    return "none";
}

}  // namespace sdk
