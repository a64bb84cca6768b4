/*
 * Decides which levels carry a key and builds the nine prizes of a visit from the remote
 * configuration, the ball collection and the stored chest room record. The best prize comes first
 * from the remote list at the stored pointer, then from locked rare balls, then from coins scaled
 * by the level index. Building a visit leaves the pointer on the entry it used;
 * SetNextBestPrizePointer moves it on.
 */
#include "game/data/ChestRoomUtil.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/geometry/Rng.h"
#include "game/data/CommaList.h"
#include "game/data/GameData.h"
#include "sdk/HubkitGameConfig.h"

namespace game {

namespace {

constexpr std::array<int, ChestRoomPanelData::ChestsAmount> DefaultChestCoins = {2, 2, 3, 2, 2, 3, 3, 4, 5};
constexpr std::array<int, 6> BallBestPrizeOrders = {4, 5, 6, 7, 8, 9};
// Repeated entries weigh the draw: orders 4 and 5 each fill 2 of the 7 slots.
constexpr std::array<int, 7> CoinBestPrizeOrders = {3, 4, 4, 5, 5, 6, 7};

ChestRoomData& Record() { return GameData::Inst().GetChestRoomData(); }
const sdk::HubkitGameConfig& Config() { return GameData::Inst().GetGameConfig(); }

// 1-based level numbers that always carry a key; a list that does not parse is logged and counts as empty.
std::vector<int> ForcedLevels() {
    std::optional<std::vector<int>> levels = ParseIntList(Config().chestsKeyForcedLevels);
    if (!levels) {
        eng::Log::Error("chestsKeyForcedLevels: \"" + Config().chestsKeyForcedLevels +
                        "\" is not a list of level numbers; no level is forced");
        return {};
    }
    return *levels;
}

template <std::size_t N>
int Draw(const std::array<int, N>& table) {
    return table[static_cast<std::size_t>(eng::Rng::Global().Range(0, static_cast<int>(N)))];
}

}  // namespace

int ChestRoomUtil::BestPrizeIndex() { return Record().GetBestPrizeIndex(); }
void ChestRoomUtil::SetBestPrizeIndex(int value) { Record().SetBestPrizeIndex(std::max(0, value)); }
int ChestRoomUtil::LastKeyCollectLevelIndex() { return Record().GetLastKeyCollectLevelIndex(); }

bool ChestRoomUtil::ShouldAddKeyToLevel(int levelIndex) {
    // No key for a level at or before the one stored as the last key level, or while three keys
    // are held.
    if (!Config().IsChestRoomEnabled() || LastKeyCollectLevelIndex() >= levelIndex || Record().GetKeysAmount() > 2)
        return false;
    const std::vector<int> forced = ForcedLevels();
    if (std::find(forced.begin(), forced.end(), levelIndex + 1) != forced.end()) return true;
    // Before the last listed level only listed levels give keys; the interval rule takes over
    // after it. With "3,7" and an interval of 3, level 5 gets none, and after a key at level 7
    // (index 6) the next comes at index 9, level 10. back() is the highest forced level only if
    // the list ascends.
    if (!forced.empty() && levelIndex + 1 < forced.back()) return false;
    return levelIndex >= LastKeyCollectLevelIndex() + Config().chestsAutoGiveKeyEachXLevel;
}

std::optional<ChestRoomUtil::BestPrizeEntry> ChestRoomUtil::ParseBestPrizeEntry(std::string_view entry) {
    // The entry is read from its end: "12s7" gives order 7, type 's', and 12 from the rest. Three
    // characters leave at least one for the number.
    if (entry.size() < 3) return std::nullopt;
    const char orderChar = entry.back();
    if (orderChar < '0' || orderChar > '9') return std::nullopt;
    std::optional<int> number = ParseDecimal(entry.substr(0, entry.size() - 2));
    if (!number) return std::nullopt;
    return BestPrizeEntry{*number, entry[entry.size() - 2], orderChar - '0'};
}

ChestBestPrizeData ChestRoomUtil::BuildBestPrize() {
    const std::vector<std::string_view> entries = SplitCommaList(Config().chestRoomBestPrizes);
    BallsData& balls = GameData::Inst().GetBallsData();
    // Each skipped entry, such as a ball that is no longer locked, moves the stored pointer, so
    // later visits start past it. A usable entry returns before the increment, so the pointer
    // still names it afterwards.
    while (BestPrizeIndex() < static_cast<int>(entries.size())) {
        const std::string_view text = entries[static_cast<std::size_t>(BestPrizeIndex())];
        std::optional<BestPrizeEntry> entry = ParseBestPrizeEntry(text);
        if (!entry || entry->order < 1 || entry->order > ChestRoomPanelData::ChestsAmount) {
            eng::Log::Error("chestRoomBestPrizes: cannot read the entry \"" + std::string(text) + "\"; it is skipped");
        } else if (entry->type == BestPrizeTypeBall) {
            const BallData* ball = balls.TryFindBall(entry->number);
            if (ball && ball->GetState() == BallState::Locked)
                return ChestBestPrizeData::CreatePrizeBallStyle(entry->order, entry->number);
        } else if (entry->type == BestPrizeTypeStars) {
            return ChestBestPrizeData::CreatePrizeStars(entry->order, entry->number);
        }
        SetBestPrizeIndex(BestPrizeIndex() + 1);
    }
    std::vector<const BallData*> rare;
    for (const BallData* ball : balls.GetBalls())
        if (ball->GetState() == BallState::Locked && ball->Tier == SmallBallStyle::Tier::Rare) rare.push_back(ball);
    if (!rare.empty()) {
        const BallData* ball = rare[static_cast<std::size_t>(eng::Rng::Global().Range(0, static_cast<int>(rare.size())))];
        return ChestBestPrizeData::CreatePrizeBallStyle(Draw(BallBestPrizeOrders), ball->Id);
    }
    // The sum is cut to whole coins: rate 1.5, level index 3 and base 20 give 24.
    const int coins = static_cast<int>(Config().chestRoomStarsBestPrizeLevelRate *
                                           static_cast<float>(GameData::Inst().GetCurrentLevelIndex()) +
                                       static_cast<float>(Config().chestRoomStarsBestPrizeBase));
    return ChestBestPrizeData::CreatePrizeStars(Draw(CoinBestPrizeOrders), coins);
}

ChestRoomPanelData ChestRoomUtil::ConstructChestRoomData() {
    const ChestBestPrizeData best = BuildBestPrize();
    std::array<int, ChestRoomPanelData::ChestsAmount> coins = DefaultChestCoins;
    eng::Rng::Global().Shuffle(std::span<int>(coins));
    std::array<ChestPrizeData, ChestRoomPanelData::ChestsAmount> prizes;
    // The best prize takes the place of one shuffled coin amount, so eight of the nine are used.
    // The order is 1-based: order 4 lands at index 3.
    for (int i = 0; i < ChestRoomPanelData::ChestsAmount; ++i)
        prizes[static_cast<std::size_t>(i)] = i + 1 == best.order ? ChestPrizeData::CreateBestPrize(best)
                                                                  : ChestPrizeData::CreateDefaultPrize(coins[static_cast<std::size_t>(i)]);
    return ChestRoomPanelData(prizes, ChestPrizeData::CreateBestPrize(best), best.order);
}

}  // namespace game
