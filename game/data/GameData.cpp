/*
 * Keeps the one GameData instance and the context it is built from in two function-local statics.
 * Configure fills the context, ForceCreateInstance builds from it, and Inst does the same on first
 * use. DestroyInstance empties both, so Configure must run again before the next Inst.
 */
#include "game/data/GameData.h"

#include <stdexcept>

#include "game/data/LevelsConfigEntry.h"
#include "game/data/SoftCurrencyAnalyzer.h"
#include "sdk/PublisherSdk.h"

namespace game {

namespace {

std::unique_ptr<GameData>& Instance() {
    static std::unique_ptr<GameData> instance;
    return instance;
}

GameData::Context& CurrentContext() {
    static GameData::Context context;
    return context;
}

}  // namespace

void GameData::Configure(eng::PrefsStore& store, sdk::PublisherSdk& sdk,
                         std::vector<const SmallBallStyle*> ballStyles) {
    // An instance that already exists keeps the store and SDK it was built with; the new context
    // takes effect at the next ForceCreateInstance.
    CurrentContext() = Context{&store, &sdk, std::move(ballStyles)};
}

void GameData::SetBallStyles(std::vector<const SmallBallStyle*> ballStyles) {
    CurrentContext().ballStyles = std::move(ballStyles);
}

GameData& GameData::Inst() {
    if (!Instance()) return ForceCreateInstance();
    return *Instance();
}

bool GameData::HasInst() { return Instance() != nullptr; }

GameData& GameData::ForceCreateInstance() {
    const Context& context = CurrentContext();
    if (!context.store || !context.sdk)
        throw std::logic_error("GameData needs the preferences store and the publisher SDK before it is created");
    // The old instance goes only once the new one is complete. A first start writes every default at
    // once: one flush for all of them.
    std::unique_ptr<GameData> created;
    {
        eng::PrefsFlushBatch batch(*context.store);
        created = std::make_unique<GameData>(*context.store, *context.sdk, context.ballStyles);
    }
    // If the constructor throws, this line is not reached and the earlier instance stays current.
    // On success the earlier one is destroyed here, so references taken from it must not be used
    // afterwards.
    Instance() = std::move(created);
    return *Instance();
}

void GameData::DestroyInstance() {
    Instance().reset();
    CurrentContext() = Context{};
}

// The level list is read from the remote configuration once, here, so a later change to that text
// shows only in the next instance.
GameData::GameData(eng::PrefsStore& store, sdk::PublisherSdk& sdk, std::span<const SmallBallStyle* const> ballStyles)
    : _store(store),
      _sdk(sdk),
      _settings(store),
      _levelIndex(store, "LevelIndex", 0),
      _linesCounterTutorShown(store, "LinesCounterTutorShown", false),
      _starCoins(store, "SoftCurrency", std::make_unique<SoftCurrencyAnalyzer>(sdk)),
      _levelStarsData(store, "LevelStars"),
      _levelsConfig(LevelsConfigEntry(sdk).GetValue()),
      _cupsData(store, sdk),
      _ballsData(store, ballStyles),
      _chestRoomData(store) {}

const sdk::HubkitGameConfig& GameData::GetGameConfig() const { return _sdk.GetGameConfig(); }

void GameData::SetCurrentLevelIndex(int value) {
    // Stepping back from level 0 passes -1 and stores 0.
    _levelIndex.SetValue(value < 0 ? 0 : value);
    // Cleared even when the index stays the same, so a caller that wants to resume at a stage must
    // set the stage after the level index.
    _stageIndexToStartLevel = 0;
}

}  // namespace game
