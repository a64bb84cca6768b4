/*
 * Starts the holder closed, at StartHeight and with the star panel scaled to zero, then waits for
 * the session to report falling balls on its last chunk. That event runs ShowStarPanel, which
 * squashes the stage row while the holder grows, then scales the stars in. Each widget reference
 * is tested before use, so a missing one only drops its own part.
 */
#include "game/ui/LevelNumAndStartHolder.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/session/SessionData.h"
#include "game/ui/LocalizedText.h"
#include "game/ui/StarPanel.h"

namespace game {

void LevelNumAndStartHolder::Init() {
    if (auto* panel = starPanel.Get()) panel->GetTransform().SetLocalScale({0, 0, 1});
    if (auto* rect = rectTransform.Get()) rect->SetSizeWithCurrentAnchors(eng::ui::RectTransform::Axis::Vertical, StartHeight);
    if (auto* row = stageRow.Get()) {
        row->GetTransform().SetLocalScale({1, 1, 1});
        row->SetActive(true);
    }
    GameManager* manager = GameManager::Instance();
    // Without a manager the closed layout is already set, but nothing opens the panel by itself.
    if (!manager) return;
    SessionData& session = manager->GetSessionData();
    _borderStateChanged = session.OnBorderPhaseStateChanged.Subscribe([this, &session](BorderPhaseState state) {
        if (state == BorderPhaseState::BallsFalling && session.IsLastChunk()) ShowStarPanel();
    });
}

void LevelNumAndStartHolder::ShowStarPanel() {
    _opened = true;
    if (auto* row = stageRow.Get()) {
        // The row is hidden 0.12 s later, so the callback holds a reference it can test instead of
        // a raw pointer.
        eng::Ref<eng::Entity> ref(row);
        eng::tw::Scale(row->GetTransform(), eng::Vec3{1, 0, 1}, 0.12f).SetLink(*row).OnComplete([ref] {
            if (auto* r = ref.Get()) r->SetActive(false);
        });
    }
    // The row's tween runs outside this sequence: it ends at 0.12 s, the height at 0.25 s and the
    // panel's scale at 0.5 s.
    eng::tw::Sequence seq = eng::tw::NewSequence();
    if (auto* rect = rectTransform.Get()) {
        eng::Ref<eng::ui::RectTransform> ref(rect);
        const float from = rect->Size().y;
        seq.Append(eng::tw::Value<float>(from, OpenHeight, 0.25f, [ref](float h) {
            if (auto* r = ref.Get()) r->SetSizeWithCurrentAnchors(eng::ui::RectTransform::Axis::Vertical, h);
        }));
    }
    if (auto* panel = starPanel.Get()) seq.Append(eng::tw::Scale(panel->GetTransform(), eng::Vec3{1, 1, 1}, 0.25f));
    seq.SetLink(GetEntity());
}

void LevelNumAndStartHolder::SetLevelText(int levelNumber) {
    if (auto* label = levelText.Get()) {
        label->SetVal1(std::to_string(levelNumber));
        // SetVal1 only stores the number, so the label needs this refresh to show it.
        label->RefreshView();
    }
}

void LevelNumAndStartHolder::SetStar() {
    if (auto* panel = starPanel.Get()) panel->ShowStar();
}

}  // namespace game
