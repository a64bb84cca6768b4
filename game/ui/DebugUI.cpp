/*
 * Wires the testers' buttons to actions on the game's singletons and scene objects. Init must run
 * first: it subscribes the taps, hides switches whose target is absent and restores the hand from
 * the preferences. The level actions meet in LoadLevelIndex, which stores the new index and
 * restarts the game, while Update keeps the ball counter current. References and singletons are
 * checked at each use, so a scene may leave parts out.
 */
#include "game/ui/DebugUI.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/balls/BallsManager.h"
#include "game/data/BallsData.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/ui/ChromaKey.h"
#include "game/ui/ChunkNameDisplayer.h"
#include "game/ui/DebugPanel.h"
#include "game/ui/DrawHand.h"
#include "game/ui/SmileChanger.h"

namespace game {

void DebugUI::Init(SessionData& sessionData) {
    // Dropping the old subscriptions first keeps a second Init from making one tap act twice.
    _clicks.clear();
    // Takes a pointer to a member function, so one helper serves the plain buttons; a button the
    // scene does not set is skipped.
    auto connect = [this](const eng::Ref<eng::ui::Button>& button, auto action) {
        if (auto* b = button.Get()) _clicks.push_back(b->OnClick.Subscribe([this, action] { (this->*action)(); }));
    };
    connect(btnPrevLevel, &DebugUI::PrevLevel);
    connect(btnNextLevel, &DebugUI::NextLevel);
    connect(btnDebugPanel, &DebugUI::OpenDebugPanel);
    connect(btnSetLevel, &DebugUI::SetLevel);
    connect(btnToggleUI, &DebugUI::ToggleUI);
    connect(btnShowHand, &DebugUI::ShowHand);
    connect(btnUnlockAllBalls, &DebugUI::UnlockAllBalls);
    if (auto* b = btnChromaKey.Get()) {
        b->GetEntity().SetActive(chromaKey.Get() != nullptr);
        _clicks.push_back(b->OnClick.Subscribe([this] {
            // Looked up at the tap rather than captured, since the target may be gone by then.
            if (auto* c = chromaKey.Get()) c->ChangeColor();
        }));
    }
    // The smile switches show where the scene has their changers.
    auto smile = [this](const eng::Ref<eng::ui::Button>& button, const eng::Ref<SmileChanger>& changer) {
        auto* b = button.Get();
        if (!b) return;
        b->GetEntity().SetActive(changer.Get() != nullptr);
        // Captures the changer by reference, which holds only because the calls below pass members
        // of this object; a temporary would dangle.
        _clicks.push_back(b->OnClick.Subscribe([&changer] {
            if (auto* c = changer.Get()) c->SetSmile();
        }));
    };
    smile(btnSetSmileLasso, changerBallOnSmile);
    smile(btnChangeSmallBallsOnSmile, changerSmallBallsOnSmile);

    if (auto* panel = debugPanel.Get()) panel->Init();
    if (auto* names = _chunkNameDisplayer.Get()) names->Init(sessionData);
    // The hand starts hidden when there is no game data or the preference was never stored.
    ApplyHand(GameData::HasInst() && GameData::Inst().GetPrefsStore().GetInt(ShowHandDebug, 0) == 1);
    if (auto* c = changerSmallBallsOnSmile.Get()) c->Init(sessionData);
}

void DebugUI::Update(float) {
    auto* label = labelActiveBalls.Get();
    GameManager* manager = GameManager::Instance();
    if (!label || !manager || !manager->GetBallsManager()) return;
    label->text = BallsLabel + std::to_string(manager->GetBallsManager()->GetActiveBallsAmount());
}

void DebugUI::LoadLevelIndex(int index) {
    if (!GameData::HasInst()) return;
    GameData& data = GameData::Inst();
    // Never below the first level; the stage checkpoint goes with the old level.
    data.SetCurrentLevelIndex(std::max(0, index));
    if (GameManager* manager = GameManager::Instance()) manager->Restart(true);
}

void DebugUI::PrevLevel() {
    if (GameData::HasInst()) LoadLevelIndex(GameData::Inst().GetCurrentLevelIndex() - 1);
}

void DebugUI::NextLevel() {
    if (GameData::HasInst()) LoadLevelIndex(GameData::Inst().GetCurrentLevelIndex() + 1);
}

void DebugUI::OpenDebugPanel() {
    // Shows the 1-based number that SetLevel reads back: index 4 appears as "5", and confirming it
    // unchanged reloads index 4.
    if (auto* input = inputLevelNumber.Get(); input && GameData::HasInst())
        input->text = std::to_string(GameData::Inst().GetCurrentLevelIndex() + 1);
    if (auto* panel = debugPanel.Get()) panel->Show();
}

// A level number typed in decimal; anything else (empty, letters, a sign) is ignored.
void DebugUI::SetLevel() {
    auto* input = inputLevelNumber.Get();
    if (!input) return;
    const std::string& text = input->text;
    int number = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, number);
    // The whole text must be consumed: "12" loads index 11, while "12a" stops before the end, "0"
    // is below 1 and a number too big for int reports an error.
    if (text.empty() || ec != std::errc() || ptr != end || number < 1) return;
    LoadLevelIndex(number - 1);
}

void DebugUI::ToggleUI() {
    // Uses the flag's old value: at the first call it is false, so the parts are hidden, and the
    // flip below makes the next call show them.
    for (const auto* target : {&btnRestart, &linesCounter, &levelHolder})
        if (auto* e = target->Get()) e->SetActive(_uiTurnedOff);
    _uiTurnedOff = !_uiTurnedOff;
}

void DebugUI::ShowHand() {
    if (!GameData::HasInst()) return;
    eng::PrefsStore& store = GameData::Inst().GetPrefsStore();
    // Anything other than a stored 1 counts as hidden, so the first toggle shows the hand.
    const bool shown = store.GetInt(ShowHandDebug, 0) != 1;
    store.SetInt(ShowHandDebug, shown ? 1 : 0);
    ApplyHand(shown);
}

// Changes only the scene; ShowHand does the storing, so Init can call this without writing the
// preference back.
void DebugUI::ApplyHand(bool shown) {
    if (auto* hand = drawHand.Get()) hand->GetEntity().SetActive(shown);
}

void DebugUI::UnlockAllBalls() {
    if (!GameData::HasInst()) return;
    BallsData& balls = GameData::Inst().GetBallsData();
    // Only the locked ones: the selection stays as it is.
    for (BallData* ball : balls.GetBalls())
        if (ball && ball->GetState() == BallState::Locked) balls.SetBallUnlocked(*ball);
}

}  // namespace game
