/*
 * Declares the overlay component whose scene references are public and bound by name through
 * Describe, while the tap handlers stay private and are reached through subscriptions made in
 * Init. Two pieces of state live here: whether the heads-up parts are hidden, and the
 * subscriptions themselves. The hand switch is kept in the preferences instead.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

namespace game {

class ChromaKey;
class ChunkNameDisplayer;
class DebugPanel;
class DrawHand;
class SessionData;
class SmileChanger;

// The testers' overlay: moves between levels, hides heads-up parts for captures, shows the number of
// balls in play and the chunk's name, and switches a few visual aids.
class DebugUI : public eng::Component {
public:
    // Preference key holding 1 for a shown hand and 0 for a hidden one; renaming it would lose the
    // stored choice.
    static constexpr const char* ShowHandDebug = "ShowHandDebug";
    static constexpr const char* BallsLabel = "Balls: ";

    eng::Ref<DebugPanel> debugPanel;
    eng::Ref<eng::ui::Button> btnDebugPanel;
    eng::Ref<eng::ui::Button> btnPrevLevel;
    eng::Ref<eng::ui::Button> btnNextLevel;
    eng::Ref<eng::ui::Button> btnToggleUI;
    // Init shows this one only if chromaKey is set; the two smile buttons depend on their changers
    // in the same way.
    eng::Ref<eng::ui::Button> btnChromaKey;
    eng::Ref<eng::ui::Button> btnShowHand;
    eng::Ref<eng::ui::Button> btnSetSmileLasso;
    eng::Ref<eng::ui::Button> btnChangeSmallBallsOnSmile;
    eng::Ref<eng::ui::Button> btnSetLevel;
    eng::Ref<eng::ui::Button> btnUnlockAllBalls;
    // Both written and read: opening the debug panel fills in the current level number, and
    // SetLevel parses what it then holds.
    eng::Ref<eng::ui::Text> inputLevelNumber;
    eng::Ref<eng::ui::Text> labelActiveBalls;
    // ToggleUI switches these three entities together; an unset one is skipped.
    eng::Ref<eng::Entity> btnRestart;
    eng::Ref<eng::Entity> linesCounter;
    eng::Ref<eng::Entity> levelHolder;
    eng::Ref<ChromaKey> chromaKey;
    eng::Ref<DrawHand> drawHand;
    eng::Ref<SmileChanger> changerBallOnSmile;
    eng::Ref<SmileChanger> changerSmallBallsOnSmile;
    eng::Ref<ChunkNameDisplayer> _chunkNameDisplayer;

    // The strings are the field names given to the builder, so a renamed member can keep its
    // string; the last one already differs from its member by the underscore.
    template <class B>
    static void Describe(B& b) {
        b.Field("debugPanel", &DebugUI::debugPanel)
            .Field("btnDebugPanel", &DebugUI::btnDebugPanel)
            .Field("btnPrevLevel", &DebugUI::btnPrevLevel)
            .Field("btnNextLevel", &DebugUI::btnNextLevel)
            .Field("btnToggleUI", &DebugUI::btnToggleUI)
            .Field("btnChromaKey", &DebugUI::btnChromaKey)
            .Field("btnShowHand", &DebugUI::btnShowHand)
            .Field("btnSetSmileLasso", &DebugUI::btnSetSmileLasso)
            .Field("btnChangeSmallBallsOnSmile", &DebugUI::btnChangeSmallBallsOnSmile)
            .Field("btnSetLevel", &DebugUI::btnSetLevel)
            .Field("btnUnlockAllBalls", &DebugUI::btnUnlockAllBalls)
            .Field("inputLevelNumber", &DebugUI::inputLevelNumber)
            .Field("labelActiveBalls", &DebugUI::labelActiveBalls)
            .Field("btnRestart", &DebugUI::btnRestart)
            .Field("linesCounter", &DebugUI::linesCounter)
            .Field("levelHolder", &DebugUI::levelHolder)
            .Field("chromaKey", &DebugUI::chromaKey)
            .Field("drawHand", &DebugUI::drawHand)
            .Field("changerBallOnSmile", &DebugUI::changerBallOnSmile)
            .Field("changerSmallBallsOnSmile", &DebugUI::changerSmallBallsOnSmile)
            .Field("chunkNameDisplayer", &DebugUI::_chunkNameDisplayer);
    }

    // Expects the scene references to be in place, since it decides then which buttons to
    // subscribe and show.
    void Init(SessionData& sessionData);
    void Update(float dt) override;

    bool IsUiTurnedOff() const { return _uiTurnedOff; }

private:
    void PrevLevel();
    void NextLevel();
    void OpenDebugPanel();
    void SetLevel();
    void ToggleUI();
    void ShowHand();
    void UnlockAllBalls();
    void ApplyHand(bool shown);
    // Takes a 0-based index and raises a negative one to 0, so PrevLevel on the first level simply
    // restarts it.
    void LoadLevelIndex(int index);

    // Not stored: it starts as false with each new component.
    bool _uiTurnedOff = false;
    // The callbacks hold a pointer to this object, so the subscriptions are kept as a member and
    // end with it.
    std::vector<eng::Subscription> _clicks;
};

}  // namespace game
