#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace sdk {

// The game's remote configuration. Every public field is one key (the field name is the key); the value
// set here is the default used when the remote configuration does not mention the key. Switches are
// integers where exactly 1 means on.
struct HubkitGameConfig {
    std::optional<std::string> levelsConfig;
    int immediateTransferToSecondPart = 0;
    int showRateUsAtLevelIndex = 3;
    float loseCupButtonDelaySeconds = 2.5f;
    int cupsFillingMetaEnable = 1;
    std::string cupsUnlockProgression = "1,7,12,20";
    float borderSnapToAnchorRadiusMultiplier = 3.0f;
    float winScreenMaxDelay = 1.0f;
    int showSkipButtonAfterFailsAmount = 2;
    int useFinishSpeedUp = 1;
    int newCups = 0;
    int cancelBorderInRestrictedZone = 1;
    float disabledLineCancelThreshold = 5.0f;
    float hapticCommonCooldown = 0.05f;
    float hapticFinishCooldown = 0.15f;
    int randomBallPriceBase = 30;
    int randomBallPriceAddition = 15;
    std::string inLevelShopRewardedBallSequence = "32,33,35";
    std::string inLevelShopFirstLevelsIndexes = "3,7,11";
    int inLevelShopLevelInterval = 7;
    float firstStarCoeff = 0.8f;
    float secondStarCoeff = 0.83f;
    float thirdStarCoeff = 0.85f;
    int showShopOptionFromLevelIndex = 10;
    int lassoStartPointEnabled = 0;
    int chestRoomEnabled = 0;
    std::string chestsKeyForcedLevels = "3,4,5,6,7,9";
    int chestsAutoGiveKeyEachXLevel = 2;
    std::string chestRoomBestPrizes = "65b4,78b8,60b3,64b7";
    int chestRoomStarsBestPrizeBase = 35;
    float chestRoomStarsBestPrizeLevelRate = 0.2f;

    bool IsImmediateTransferToSecondPart() const { return immediateTransferToSecondPart == 1; }
    bool IsCupsFillingMetaEnable() const { return cupsFillingMetaEnable == 1; }
    bool HasToUseSpeedUpOnFinish() const { return useFinishSpeedUp == 1; }
    bool IsNewCups() const { return newCups == 1; }
    bool HasToCancelBorderOnTouchUpInRestrictedZone() const { return cancelBorderInRestrictedZone == 1; }
    bool IsLassoStartPointEnabled() const { return lassoStartPointEnabled == 1; }
    bool IsChestRoomEnabled() const { return chestRoomEnabled == 1; }

    // Applies the values of a JSON object text over the current ones. Text that is not a JSON object logs
    // an error and changes nothing (returns false). Unknown keys are ignored; a value of the wrong type or
    // out of its key's range logs an error and keeps that key's current value. `source` names the text in
    // messages (a file name).
    bool ApplyJson(std::string_view text, std::string_view source);
    // The biggest remote configuration accepted (the bundled one is a few kilobytes).
    static constexpr std::size_t MaxTextBytes = 1u << 20;

    // What a key accepts beyond its type.
    enum class Rule {
        Any,
        NonNegative,   // prices, amounts, delays, distances
        UnitShare,     // in (0, 1]
        IntList,       // comma-separated decimal integers, possibly empty
        PositiveList,  // comma-separated integers each at least 1, at least one
    };
    using Field = std::variant<int HubkitGameConfig::*, float HubkitGameConfig::*, std::string HubkitGameConfig::*,
                               std::optional<std::string> HubkitGameConfig::*>;
    struct Key {
        std::string_view name;
        Field field;
        Rule rule = Rule::Any;
    };
    // Every key in declaration order.
    static std::span<const Key> Keys();
};

}  // namespace sdk
