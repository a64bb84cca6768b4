/*
 * Mirrors the session's remaining lines in a text and reacts to two session events. A reduced
 * count refreshes the text and, at zero, removes the chunk's ball latch and tells the context. A
 * phase change shows the panel for drawing, with or without an introduction, and hides it when the
 * balls fall. The introduction sequence and the panel's home position are shared between these
 * paths, so a running sequence is killed before the panel is placed anew.
 */
#include "game/border/CountLinesController.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/ChunkConnector.h"
#include "game/level/ChunkInfo.h"
#include "game/session/PlayContext.h"
#include "game/session/SessionData.h"
#include "game/data/GameData.h"

namespace game {

// The context must already have a session, as it is dereferenced unchecked. The handlers capture
// this object, so the subscriptions are handed to Track.
void CountLinesController::Init(PlayContext& context) {
    SetPlayContext(context);
    SessionData& sessionData = *context.GetSession();
    _sessionData = &sessionData;
    linesCount = sessionData.GetLevelLinesCount();
    Track(sessionData.SubscribeOnLineReduced([this](int count) { CheckLineCount(count); }));
    Track(sessionData.OnBorderPhaseStateChanged.Subscribe(
        [this](BorderPhaseState state) { OnBorderPhaseStateChanged(state); }));
    ShowCount();
}

// The latch is removed before the context is told, so OnLatchRemoval runs with RemoveBallLatch
// already called.
void CountLinesController::CheckLineCount(int count) {
    linesCount = count;
    if (count == 0) {
        _sessionData->GetCurrentChunkInfo().RemoveBallLatch();
        if (PlayContext* context = Context()) context->OnLatchRemoval();

    }
    ShowCount();
}

void CountLinesController::ShowCount() {
    if (auto* text = countText.Get()) text->SetText(std::to_string(linesCount));
}

bool CountLinesController::IsPanelShown() const { return textHolder && textHolder->ActiveSelf(); }

void CountLinesController::SetPanelShown(bool shown) {
    if (auto* holder = textHolder.Get()) holder->SetActive(shown);
}

void CountLinesController::OnBorderPhaseStateChanged(BorderPhaseState state) {
    switch (state) {
        case BorderPhaseState::Draw: {
            linesCount = _sessionData->GetLevelLinesCount();
            ShowCount();
            if (linesCount > 1) {
                // Read before the flag is set below, so the first introduction sees false and
                // pulses twice, and later ones pulse once. Without a GameData instance it stays
                // false.
                const bool shown = GameData::HasInst() && GameData::Inst().HasLinesCounterTutorShown();
                ShowTextHolderWithAnimation(shown);
                if (GameData::HasInst()) GameData::Inst().SetLinesCounterTutorShown();
            } else {
                // A budget of one line or less gets no introduction: the old sequence is stopped
                // first so it cannot go on moving the panel, which then appears directly in its
                // resting corner.
                _introductionPulses = 0;
                _introduction.Kill();
                PlaceAwayFromLatch();
                SetPanelShown(true);
            }
            break;
        }
        case BorderPhaseState::BallsFalling:
            _introduction.Kill(true);
            SetPanelShown(false);
            break;
        default:
            break;
    }
}

// Works on the holder's parent, which carries the panel's position. Without a latch or a main
// camera, or with a centred home anchor, the panel stays at home.
void CountLinesController::PlaceAwayFromLatch() {
    eng::Entity* holder = textHolder.Get();
    eng::Transform* parent = holder ? holder->GetTransform().Parent() : nullptr;
    auto* rect = parent ? parent->GetEntity().GetComponent<eng::ui::RectTransform>() : nullptr;
    if (!rect) return;
    // Taken once, before anything here moves the panel. Each later placement starts from these
    // values, so mirroring and the drop never add up over several chunks.
    if (!_homeKnown) {
        _homeKnown = true;
        _homeAnchorX = rect->anchorMin.x;
        _homeX = rect->anchoredPosition.x;
        _homeY = rect->anchoredPosition.y;
    }
    _mirrored = false;
    const ChunkConnector* connector = _sessionData ? _sessionData->GetCurrentChunkInfo().GetConnectorIn() : nullptr;
    const eng::Entity* latch = connector ? connector->ballsLatch.Get() : nullptr;
    const eng::gfx::Camera* camera = eng::gfx::Camera::Main();
    if (latch && camera && _homeAnchorX != 0.5f) {
        const float latchX = camera->WorldToScreenPoint(latch->GetTransform().Position()).x;
        const bool latchOnLeft = latchX < camera->PixelSize().x * 0.5f;
        // Mirrors when latch and home are on the same half of the screen. Home anchor 1 with the
        // latch on the right compares false with false, so the panel moves to anchor 0. A home
        // position of (-40, -30) then becomes (40, -180) with a drop of 150.
        _mirrored = latchOnLeft == (_homeAnchorX < 0.5f);
    }
    const float anchorX = _mirrored ? 1 - _homeAnchorX : _homeAnchorX;
    rect->anchorMin.x = rect->anchorMax.x = anchorX;
    rect->anchoredPosition = _mirrored ? eng::Vec2{-_homeX, _homeY - mirroredDrop} : eng::Vec2{_homeX, _homeY};
}

// Pulses the panel in the middle of its parent, then slides it to its resting corner.
// PlaceAwayFromLatch must run before the layout is saved, since the saved values are where the
// slide ends.
void CountLinesController::ShowTextHolderWithAnimation(bool linesCounterTutorShown) {
    _introduction.Kill();
    PlaceAwayFromLatch();
    SetPanelShown(true);
    _introductionPulses = linesCounterTutorShown ? 1 : 2;
    eng::Entity* holder = textHolder.Get();
    eng::Transform* parent = holder ? holder->GetTransform().Parent() : nullptr;
    if (!parent) return;
    auto* rect = parent->GetEntity().GetComponent<eng::ui::RectTransform>();
    const eng::Vec3 scale = parent->LocalScale();
    eng::Vec2 anchorMin, anchorMax, anchoredPosition;
    if (rect) {
        anchorMin = rect->anchorMin;
        anchorMax = rect->anchorMax;
        anchoredPosition = rect->anchoredPosition;
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        rect->anchoredPosition = {};
    }
    // The scale was read above, so the tweens still know the full size. The first pulse grows from
    // nothing to 1.3 times that size and settles at it; each pulse takes 0.5 + 0.5.
    parent->SetLocalScale({0, 0, 0});
    _introduction.Kill();
    _introduction = eng::tw::NewSequence();
    for (int k = 0; k < _introductionPulses; ++k) {
        _introduction.Append(eng::tw::Scale(*parent, scale * PulseScale, PulseHalfDuration).SetEase(eng::tw::Ease::OutSine));
        _introduction.Append(eng::tw::Scale(*parent, scale, PulseHalfDuration).SetEase(eng::tw::Ease::InSine));
    }
    _introduction.SetLink(parent->GetEntity());
    if (rect) {
        // The callback runs later, when the panel may be gone, so it holds a reference and tests
        // it.
        eng::Ref<eng::ui::RectTransform> rectRef(rect);
        _introduction.OnComplete([rectRef, anchorMin, anchorMax, anchoredPosition] {
            eng::ui::RectTransform* r = rectRef.Get();
            if (!r) return;
            // Restores the corner anchors while the panel stays where it is. Its anchored
            // position, read only afterwards, is thus the middle expressed from the corner, and
            // the slide starts without a jump.
            r->SetAnchorsKeepWorld(anchorMin, anchorMax);
            const eng::Vec2 from = r->anchoredPosition;
            eng::tw::Value<eng::Vec2>(from, anchoredPosition, ReturnDuration,
                                      [rectRef](eng::Vec2 v) {
                                          if (auto* rr = rectRef.Get()) rr->anchoredPosition = v;
                                      })
                .SetEase(eng::tw::Ease::InOutSine)
                .SetLink(*r);
        });
    }
}

}  // namespace game
