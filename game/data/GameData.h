#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "game/data/LevelsConfig.h"
#include "game/data/BallsData.h"
#include "game/data/ChestRoomData.h"
#include "game/data/CupsData.h"
#include "game/data/CurrencyData.h"
#include "game/data/LevelStarsData.h"
#include "game/data/PrefsBoolValue.h"
#include "game/data/PrefsNonNegativeIntValue.h"
#include "game/data/SettingsData.h"

namespace eng {
class PrefsStore;
}
namespace sdk {
class PublisherSdk;
struct HubkitGameConfig;
}

namespace game {

// The player's data for one run of the app: level index, coins, best stars, switches, the ball, cup
// and chest room records, and two values kept in memory only (the stage to resume a level from and
// whether the app-loaded report went out). Everything stored is written through at once.
//
// One instance per run. Start-up first calls Configure with the store, the publisher SDK (its remote
// configuration must be in) and the ball style catalogue, then ForceCreateInstance.
class GameData {
public:
    struct Context {
        eng::PrefsStore* store = nullptr;
        sdk::PublisherSdk* sdk = nullptr;
        std::vector<const SmallBallStyle*> ballStyles;
    };

    // What the instance is built from; must outlive it.
    static void Configure(eng::PrefsStore& store, sdk::PublisherSdk& sdk,
                          std::vector<const SmallBallStyle*> ballStyles);
    // The instance, created on first use. Throws std::logic_error when Configure has not run.
    static GameData& Inst();
    static bool HasInst();
    // The style catalogue the next instance builds the ball collection from.
    static void SetBallStyles(std::vector<const SmallBallStyle*> ballStyles);
    // Builds a new instance from the configured context and makes it the current one.
    static GameData& ForceCreateInstance();
    // Drops the instance and the context (shutdown, tests).
    static void DestroyInstance();

    GameData(eng::PrefsStore& store, sdk::PublisherSdk& sdk, std::span<const SmallBallStyle* const> ballStyles);
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    int GetCurrentLevelIndex() const { return _levelIndex.GetValue(); }
    // Stores max(0, value) and clears the stage to resume from.
    void SetCurrentLevelIndex(int value);
    void IncCurrentLevelIndex() { SetCurrentLevelIndex(GetCurrentLevelIndex() + 1); }
    void DecCurrentLevelIndex() { SetCurrentLevelIndex(GetCurrentLevelIndex() - 1); }

    int GetStageIndexToStartLevel() const { return _stageIndexToStartLevel; }
    void SetStageIndexToStartLevel(int stageIndex) { _stageIndexToStartLevel = stageIndex; }

    int GetStarCoins() const { return _starCoins.GetAmount(); }
    // False when refused because the balance would go negative (nothing stored or reported then).
    bool ChangeStarCoins(int amount, std::string_view source) { return _starCoins.Change(amount, source); }

    LevelStarsData& GetLevelStarsData() { return _levelStarsData; }
    SettingsData& GetSettings() { return _settings; }
    CupsData& GetCupsData() { return _cupsData; }
    BallsData& GetBallsData() { return _ballsData; }
    ChestRoomData& GetChestRoomData() { return _chestRoomData; }
    const std::vector<LevelConfig>& GetLevelConfigs() const { return _levelsConfig.levels; }

    bool HasLinesCounterTutorShown() const { return _linesCounterTutorShown.GetValue(); }
    void SetLinesCounterTutorShown() { _linesCounterTutorShown.SetValue(true); }

    bool IsAppLoadedEventSent() const { return _appLoadedEventSent; }
    void SetAppLoadedEventSent() { _appLoadedEventSent = true; }

    // The remote configuration the data was built with.
    const sdk::HubkitGameConfig& GetGameConfig() const;

    // The store behind the data, for the few entries written directly (fail counter, in-level shop,
    // debug switches).
    eng::PrefsStore& GetPrefsStore() const { return _store; }

private:
    eng::PrefsStore& _store;
    const sdk::PublisherSdk& _sdk;
    // Declared in construction order: each record reads its keys while it is built.
    SettingsData _settings;
    prefs::PrefsNonNegativeIntValue _levelIndex;
    prefs::PrefsBoolValue _linesCounterTutorShown;
    CurrencyData _starCoins;
    LevelStarsData _levelStarsData;
    LevelsConfig _levelsConfig;
    CupsData _cupsData;
    BallsData _ballsData;
    ChestRoomData _chestRoomData;
    int _stageIndexToStartLevel = 0;
    bool _appLoadedEventSent = false;
};

}  // namespace game
