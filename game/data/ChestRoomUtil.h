#pragma once
#include <optional>
#include <string_view>

#include "game/data/ChestBestPrizeData.h"
#include "game/data/ChestRoomPanelData.h"

namespace game {

// Where chest keys are placed and what a chest room visit holds, over the player data and the remote
// configuration.
class ChestRoomUtil {
public:
    static constexpr char BestPrizeTypeBall = 'b';
    static constexpr char BestPrizeTypeStars = 's';

    static int BestPrizeIndex();
    // Stores max(0, value).
    static void SetBestPrizeIndex(int value);
    static int LastKeyCollectLevelIndex();

    static bool ShouldAddKeyToLevel(int levelIndex);
    // The layout of one visit; skips (and passes for good) best-prize entries that cannot be used.
    static ChestRoomPanelData ConstructChestRoomData();
    // One entry of the best-prize list is used up per visit.
    static void SetNextBestPrizePointer() { SetBestPrizeIndex(BestPrizeIndex() + 1); }

    struct BestPrizeEntry {
        int number = 0;
        char type = 0;
        int order = 0;
    };
    // "65b4": number 65, type 'b', order 4. Nothing when the entry does not have that form.
    static std::optional<BestPrizeEntry> ParseBestPrizeEntry(std::string_view entry);

private:
    static ChestBestPrizeData BuildBestPrize();
};

}  // namespace game
