/*
 * Answers shop, cup and star questions from the GameData singleton and the saved preferences. The
 * in-level shop functions share two saved keys: the level it was last shown at and the ball ids
 * already offered. The timing check reads the first and seeds it on first use, the data builder
 * uses the second to avoid repeats, and StoreInLevelShopShown updates them.
 */
#include "game/balls/GameUtils.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/geometry/Rng.h"
#include "engine/prefs/PrefsStore.h"
#include "game/balls/LayersUtil.h"
#include "game/data/CommaList.h"
#include "game/data/GameData.h"
#include "game/data/InLevelShopPanelData.h"
#include "game/mechanics/Bomb.h"
#include "sdk/HubkitGameConfig.h"

namespace game {

bool GameUtils::IsBomb(const eng::Entity& object, Bomb*& bomb) {
    // The output is overwritten in both outcomes, so it is null on failure. The component is
    // searched for up the hierarchy, which lets a child object on the layer resolve to its bomb.
    bomb = LayersUtil::IsBomb(object) ? object.GetComponentInParent<Bomb>() : nullptr;
    return bomb != nullptr;
}


bool GameUtils::HasReasonToShowShopButtonOnHud() { return !GameData::Inst().GetBallsData().IsOnlyDefaultBallsUnlocked(); }

std::vector<BallData*> GameUtils::EvalAvailableForBuyInShopBalls() {
    std::vector<BallData*> balls;
    for (BallData* ball : GameData::Inst().GetBallsData().GetBalls())
        if (ball->GetState() == BallState::Locked && ball->UnlockType == SmallBallStyle::UnlockType::Coins)
            balls.push_back(ball);
    return balls;
}

int GameUtils::PickRandomBallIndexToUnlock(const std::vector<BallData*>& available) {
    if (available.empty()) throw std::out_of_range("No balls left to unlock");
    return eng::Rng::Global().Range(0, static_cast<int>(available.size()));
}

int GameUtils::EvalNextRandomBallPrice() {
    const sdk::HubkitGameConfig& config = GameData::Inst().GetGameConfig();
    // The price rises linearly: with a base of 100 and a step of 50, three balls bought for coins
    // give 250.
    return config.randomBallPriceBase +
           GameData::Inst().GetBallsData().GetBallsBoughtForCoinsAmount() * config.randomBallPriceAddition;
}

bool GameUtils::WillCupBeUnlocked() {
    CupsData& cups = GameData::Inst().GetCupsData();
    // The added 1 counts the coming win before it is recorded. The checks run in order, so the
    // progress target is consulted only when a cup is left and the feature is on.
    return !cups.HasNoCupToUnlock() && GameData::Inst().GetGameConfig().IsCupsFillingMetaEnable() &&
           cups.IsCupUnlockProgressTargetReached(cups.GetCupUnlockProgressPoints() + 1);
}

namespace {

// A remote id list; one that does not parse is logged under its key and read as empty.
std::vector<int> ConfigIntList(std::string_view key, std::string_view text) {
    std::optional<std::vector<int>> ids = ParseIntList(text);
    if (!ids) {
        eng::Log::Error(std::string(key) + ": \"" + std::string(text) + "\" is not a list of integers; using none");
        return {};
    }
    return *ids;
}

int PickRandom(const std::vector<int>& ids) {
    // The list must not be empty, since there would be no valid index to draw; callers check this
    // first.
    return ids[static_cast<std::size_t>(eng::Rng::Global().Range(0, static_cast<int>(ids.size())))];
}

}  // namespace

bool GameUtils::IsTimeForInLevelShop(int levelIndex) {
    GameData& data = GameData::Inst();
    eng::PrefsStore& store = data.GetPrefsStore();
    const int last = store.GetInt(KeyLastInLevelShopShownLevel, -1);
    // A negative value means nothing was stored yet. This level becomes the starting point, and
    // later checks measure their distance from it.
    if (last < 0) {
        store.SetInt(KeyLastInLevelShopShownLevel, levelIndex);
        return false;
    }
    const sdk::HubkitGameConfig& config = data.GetGameConfig();
    const std::vector<int> firstLevels = ConfigIntList("inLevelShopFirstLevelsIndexes", config.inLevelShopFirstLevelsIndexes);
    // Finds the first listed level not below levelIndex and requires the distance between it and
    // its predecessor. With a list of 3, 7, 12 and a last showing at 3, level 5 needs a gap of 4
    // but has 2, so the answer is no; level 7 has 4, so it is yes. Levels beyond the last entry
    // use the regular interval below.
    for (std::size_t i = 0; i < firstLevels.size(); ++i) {
        if (firstLevels[i] < levelIndex) continue;
        const int gap = i == 0 ? firstLevels[0] : firstLevels[i] - firstLevels[i - 1];
        if (gap >= 0) return levelIndex - last >= gap;
        break;
    }
    return levelIndex - last >= config.inLevelShopLevelInterval;
}

bool GameUtils::TryConstructInLevelShopData(InLevelShopPanelData& data) {
    std::vector<BallData*> candidates;
    for (auto tier : {SmallBallStyle::Tier::Rare, SmallBallStyle::Tier::Common}) {
        for (BallData* ball : GameData::Inst().GetBallsData().GetBalls())
            if (ball->GetState() == BallState::Locked && ball->Tier == tier) candidates.push_back(ball);
        // Stopping after the first tier that yields a ball keeps the candidates to a single tier.
        if (!candidates.empty()) break;
    }
    if (candidates.empty()) return false;
    const int id = EvalNextBallIdToOpen(candidates, GameData::Inst().GetGameConfig().inLevelShopRewardedBallSequence,
                                        GetLevelShopShownRareBalls());
    data.RewardedBall = GameData::Inst().GetBallsData().TryFindBall(id);
    return data.RewardedBall != nullptr;
}

int GameUtils::EvalNextBallIdToOpen(const std::vector<BallData*>& ballsToSelectFrom, std::string_view forcedOrderConfig,
                                    const std::vector<int>& excludeShownBallIds) {
    if (ballsToSelectFrom.empty()) return -1;
    const std::vector<int> order = ConfigIntList("inLevelShopRewardedBallSequence", forcedOrderConfig);
    std::vector<int> all;
    std::vector<int> open;
    for (const BallData* ball : ballsToSelectFrom) {
        all.push_back(ball->Id);
        if (std::find(excludeShownBallIds.begin(), excludeShownBallIds.end(), ball->Id) == excludeShownBallIds.end())
            open.push_back(ball->Id);
    }
    // Once every candidate has been shown, the configured order is ignored and repeats are
    // allowed.
    if (open.empty()) return PickRandom(all);
    // The order is walked from its start each time and shown ids drop out by not being open. With
    // candidates 4, 7, 9, ball 7 already shown and an order of 7, 9, the result is 9.
    for (int id : order)
        if (std::find(open.begin(), open.end(), id) != open.end()) return id;
    return PickRandom(open);
}

void GameUtils::StoreInLevelShopShown(int level, int rareBallId) {
    eng::PrefsStore& store = GameData::Inst().GetPrefsStore();
    store.SetInt(KeyLastInLevelShopShownLevel, level);
    // A negative id records only the level and leaves the list of shown balls as it was.
    if (rareBallId >= 0) {
        const std::string stored = store.GetString(KeyLevelShopShownRareBalls, "");
        const std::vector<int> shown = GetLevelShopShownRareBalls();
        // Stored text that does not parse also reads as empty, and is then replaced, because
        // appending to it would keep the whole list unreadable. Otherwise "4,7" plus 9 becomes
        // "4,7,9", while adding 7 again changes nothing.
        if (stored.empty() || shown.empty())
            store.SetString(KeyLevelShopShownRareBalls, std::to_string(rareBallId));
        else if (std::find(shown.begin(), shown.end(), rareBallId) == shown.end())
            store.SetString(KeyLevelShopShownRareBalls, stored + "," + std::to_string(rareBallId));
    }
    store.Flush();
}

std::vector<int> GameUtils::GetLevelShopShownRareBalls() {
    return ConfigIntList(KeyLevelShopShownRareBalls,
                         GameData::Inst().GetPrefsStore().GetString(KeyLevelShopShownRareBalls, ""));
}

int GameUtils::TrySetStarsForLevel(int levelIndex, int stars) {
    GameData& data = GameData::Inst();
    LevelStarsData& levelStars = data.GetLevelStarsData();
    const bool has = levelStars.HasLevelStars(levelIndex);
    const int best = has ? levelStars.GetLevelStars(levelIndex) : 0;
    // Only an improvement is paid: going from 1 star to 3 pays 2, and a later result of 2 pays
    // nothing. A level without a record passes this check even with 0 stars, so its result is
    // still stored.
    if (has && best >= stars) return 0;
    const int improvement = stars - best;
    levelStars.SetLevelStars(levelIndex, stars);
    data.ChangeStarCoins(improvement, "");
    return improvement;
}

}  // namespace game
