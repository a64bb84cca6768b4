// A remote configuration as a server could send it, read the way the game reads it: the keys, then the
// level list, the cup progression, the chest prizes and the in-level shop lists through the game's own
// parsing on player data built from it.
#include <deque>
#include <vector>

#include "engine/prefs/MemoryPrefsStore.h"
#include "fuzz/FuzzInput.h"
#include "game/balls/GameUtils.h"
#include "game/balls/SmallBallStyleColored.h"
#include "game/data/ChestRoomUtil.h"
#include "game/data/GameData.h"
#include "game/data/InLevelShopPanelData.h"
#include "sdk/RecordingSdk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SilenceLog();
    static std::deque<game::SmallBallStyleColored> styles = [] {
        std::deque<game::SmallBallStyleColored> list(6);
        for (int i = 0; i < 6; ++i) {
            list[static_cast<std::size_t>(i)].id = i;
            list[static_cast<std::size_t>(i)].tier = i % 2 ? game::SmallBallStyle::Tier::Rare : game::SmallBallStyle::Tier::Common;
        }
        return list;
    }();
    sdk::RecordingSdk sdk;
    if (!sdk.EditGameConfig().ApplyJson(fuzz::Text(data, size), "fuzz")) return 0;
    eng::MemoryPrefsStore store;
    std::vector<const game::SmallBallStyle*> ballStyles;
    for (const auto& s : styles) ballStyles.push_back(&s);
    game::GameData::Configure(store, sdk, ballStyles);
    game::GameData& player = game::GameData::ForceCreateInstance();
    (void)player.GetLevelConfigs();
    (void)player.GetCupsData().GetUnlockPointsTarget(3);
    for (int level = 0; level < 4; ++level) {
        (void)game::ChestRoomUtil::ShouldAddKeyToLevel(level);
        (void)game::GameUtils::IsTimeForInLevelShop(level);
    }
    (void)game::ChestRoomUtil::ConstructChestRoomData();
    game::InLevelShopPanelData shop;
    (void)game::GameUtils::TryConstructInLevelShopData(shop);
    game::GameData::DestroyInstance();
    return 0;
}
