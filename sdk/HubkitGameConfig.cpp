/*
 * Reads remote configuration text into the typed fields of HubkitGameConfig. ApplyJson checks the
 * size, syntax and root type first, then looks up each name in KeyTable and visits the entry's
 * member pointer with Assign. The pointer's type selects the Assign overload, which checks the
 * value's type and the key's rule before it writes. Failures of the whole text return false with
 * nothing changed, while a bad single value is logged and skipped so that the other keys still
 * apply.
 */
#include "sdk/HubkitGameConfig.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/content/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/RepeatedLog.h"

namespace sdk {
namespace {

using C = HubkitGameConfig;
using R = C::Rule;

// Ties each JSON name to its member and rule. A field without an entry here cannot be set
// remotely, because its name is treated as unknown. A key listed without a rule gets Rule::Any, so
// only its type and the limits of that type are checked.
constexpr std::array KeyTable{
    C::Key{"levelsConfig", &C::levelsConfig},
    C::Key{"immediateTransferToSecondPart", &C::immediateTransferToSecondPart},
    C::Key{"showRateUsAtLevelIndex", &C::showRateUsAtLevelIndex},
    C::Key{"loseCupButtonDelaySeconds", &C::loseCupButtonDelaySeconds, R::NonNegative},
    C::Key{"cupsFillingMetaEnable", &C::cupsFillingMetaEnable},
    C::Key{"cupsUnlockProgression", &C::cupsUnlockProgression, R::PositiveList},
    C::Key{"borderSnapToAnchorRadiusMultiplier", &C::borderSnapToAnchorRadiusMultiplier, R::NonNegative},
    C::Key{"winScreenMaxDelay", &C::winScreenMaxDelay, R::NonNegative},
    C::Key{"showSkipButtonAfterFailsAmount", &C::showSkipButtonAfterFailsAmount},
    C::Key{"useFinishSpeedUp", &C::useFinishSpeedUp},
    C::Key{"newCups", &C::newCups},
    C::Key{"cancelBorderInRestrictedZone", &C::cancelBorderInRestrictedZone},
    C::Key{"disabledLineCancelThreshold", &C::disabledLineCancelThreshold, R::NonNegative},
    C::Key{"hapticCommonCooldown", &C::hapticCommonCooldown, R::NonNegative},
    C::Key{"hapticFinishCooldown", &C::hapticFinishCooldown, R::NonNegative},
    C::Key{"randomBallPriceBase", &C::randomBallPriceBase, R::NonNegative},
    C::Key{"randomBallPriceAddition", &C::randomBallPriceAddition, R::NonNegative},
    C::Key{"inLevelShopRewardedBallSequence", &C::inLevelShopRewardedBallSequence, R::IntList},
    C::Key{"inLevelShopFirstLevelsIndexes", &C::inLevelShopFirstLevelsIndexes, R::IntList},
    C::Key{"inLevelShopLevelInterval", &C::inLevelShopLevelInterval, R::NonNegative},
    C::Key{"firstStarCoeff", &C::firstStarCoeff, R::UnitShare},
    C::Key{"secondStarCoeff", &C::secondStarCoeff, R::UnitShare},
    C::Key{"thirdStarCoeff", &C::thirdStarCoeff, R::UnitShare},
    C::Key{"showShopOptionFromLevelIndex", &C::showShopOptionFromLevelIndex},
    C::Key{"lassoStartPointEnabled", &C::lassoStartPointEnabled},
    C::Key{"chestRoomEnabled", &C::chestRoomEnabled},
    C::Key{"chestsKeyForcedLevels", &C::chestsKeyForcedLevels, R::IntList},
    C::Key{"chestsAutoGiveKeyEachXLevel", &C::chestsAutoGiveKeyEachXLevel, R::NonNegative},
    C::Key{"chestRoomBestPrizes", &C::chestRoomBestPrizes},
    C::Key{"chestRoomStarsBestPrizeBase", &C::chestRoomStarsBestPrizeBase, R::NonNegative},
    C::Key{"chestRoomStarsBestPrizeLevelRate", &C::chestRoomStarsBestPrizeLevelRate, R::NonNegative},
};

const char* TypeName(const nlohmann::json& value) { return value.type_name(); }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Checks a comma-separated list of decimal integers; `minimum` applies to each piece.
bool IsIntList(std::string_view text, bool needOne, long long minimum) {
    // A blank list, such as "" or "  ", passes for IntList and fails for PositiveList.
    if (Trim(text).empty()) return !needOne;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        // Pieces are trimmed before parsing, so "3, 7 ,11" is accepted. An empty piece is not,
        // which rules out "3,,7" and the trailing comma in "3,7,".
        std::string_view piece = Trim(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
        int value = 0;
        auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The end pointer must reach the end of the piece, otherwise "7x" would pass as 7. A
        // number too big for int, such as 3000000000, sets the error code. With a minimum of 1,
        // "0,5" fails at its first piece.
        if (piece.empty() || error != std::errc() || end != piece.data() + piece.size() || value < minimum) return false;
        if (comma == std::string_view::npos) return true;
        start = comma + 1;
    }
}

// Rules meant for text fall through to true here, as numeric rules do in the text overload, so a
// rule has an effect only on a field of the matching kind. UnitShare leaves out 0 but takes 1.
bool Accepts(R rule, double value) {
    switch (rule) {
        case R::NonNegative: return value >= 0;
        case R::UnitShare: return value > 0 && value <= 1;
        default: return true;
    }
}

bool Accepts(R rule, std::string_view text) {
    switch (rule) {
        // The smallest int as minimum leaves the range of int itself as the only limit, so
        // negative entries pass.
        case R::IntList: return IsIntList(text, false, std::numeric_limits<int>::min());
        case R::PositiveList: return IsIntList(text, true, 1);
        default: return true;
    }
}

std::string WrongType(std::string_view source, std::string_view key, const char* expected, const nlohmann::json& v) {
    return std::string(source) + ": remote config key " + std::string(key) + " should be " + expected + " but is " +
           TypeName(v) + "; default kept";
}

std::string OutOfRange(std::string_view source, std::string_view key, const nlohmann::json& v) {
    std::string text = v.dump();
    // Keeps a long list or text from flooding the log: only the first 40 bytes of the dumped value
    // are shown.
    if (text.size() > 40) text = text.substr(0, 40) + "...";
    return std::string(source) + ": remote config key " + std::string(key) + " has an unusable value " + text +
           "; default kept";
}

// Sets one field from a JSON value, or logs why not.
struct Assign {
    // The members refer to objects owned by the caller, so an Assign must not outlive them.
    // ApplyJson builds a temporary one for each key it visits.
    C& config;
    const C::Key& key;
    const nlohmann::json& value;
    std::string_view source;

    // Takes whole numbers in either JSON notation: 3 and 3.0 both store 3, while 2.5 is reported
    // as a wrong type. A JSON true is not a number and is refused too, so switches have to be
    // written as 1.
    void operator()(int C::*field) const {
        std::optional<long long> number;
        if (value.is_number_integer()) {
            number = value.get<long long>();
        } else if (value.is_number_float()) {
            double d = value.get<double>();
            // The bound on the magnitude keeps the cast to long long within its range, since
            // converting a larger double could be undefined.
            if (std::trunc(d) == d && std::abs(d) < 1e15) number = static_cast<long long>(d);
        }
        if (!number) return eng::Log::Error(WrongType(source, key.name, "an integer", value));
        // The int limits are tested before the rule, so the narrowing cast below cannot change the
        // number.
        if (*number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max() ||
            !Accepts(key.rule, static_cast<double>(*number)))
            return eng::Log::Error(OutOfRange(source, key.name, value));
        config.*field = static_cast<int>(*number);
    }
    void operator()(float C::*field) const {
        if (!value.is_number()) return eng::Log::Error(WrongType(source, key.name, "a number", value));
        double d = value.get<double>();
        // The rule is tested on the narrowed float, because that is what gets stored. For a
        // UnitShare key, 1e-60 is above 0 as a double but becomes 0 as a float, and is refused.
        if (!std::isfinite(static_cast<float>(d)) || !Accepts(key.rule, static_cast<float>(d)))
            return eng::Log::Error(OutOfRange(source, key.name, value));
        config.*field = static_cast<float>(d);
    }
    void operator()(std::string C::*field) const {
        if (!value.is_string()) return eng::Log::Error(WrongType(source, key.name, "a string", value));
        const auto& text = value.get_ref<const std::string&>();
        // Text rules check the form of the list only; the field receives the original text, spaces
        // included, and its readers split it themselves.
        if (!Accepts(key.rule, text)) return eng::Log::Error(OutOfRange(source, key.name, value));
        config.*field = text;
    }
    // The level list: JSON text. Null means none; an object or array written in place (easier to author) is
    // kept as its text.
    void operator()(std::optional<std::string> C::*field) const {
        // Only the JSON type is checked: a string is stored without being parsed, and key.rule is
        // not consulted.
        if (value.is_string())
            config.*field = value.get<std::string>();
        else if (value.is_null())
            config.*field = std::nullopt;
        else if (value.is_object() || value.is_array())
            config.*field = value.dump();
        else
            eng::Log::Error(WrongType(source, key.name, "a JSON text", value));
    }
};

}  // namespace

// The span views a constexpr table with static storage, so it stays valid for the whole run.
std::span<const HubkitGameConfig::Key> HubkitGameConfig::Keys() { return KeyTable; }

bool HubkitGameConfig::ApplyJson(std::string_view text, std::string_view source) {
    nlohmann::json root;
    std::string error;
    // The size is checked before parsing so that an oversized text costs no parsing time or
    // memory.
    if (text.size() > MaxTextBytes) {
        eng::Log::Error(std::string(source) + ": remote config is bigger than " + std::to_string(MaxTextBytes) +
                        " bytes; defaults used");
        return false;
    }
    if (!eng::ParseJson(text, root, error)) {
        // An error starting with "nested" is shown as it is, and other parser errors are shortened
        // to "not valid JSON". This relies on the wording used by ParseJson.
        const bool syntax = !error.starts_with("nested");
        eng::Log::Error(std::string(source) + ": remote config is " + (syntax ? "not valid JSON" : error) +
                        "; defaults used");
        return false;
    }
    if (!root.is_object()) {
        eng::Log::Error(std::string(source) + ": remote config must be a JSON object of keys, not " +
                        root.type_name() + "; defaults used");
        return false;
    }
    eng::RepeatedLog unknown(eng::Log::Level::Info, std::string("unknown remote config keys ignored in ") +
                                                        std::string(source));
    for (const auto& [name, value] : root.items()) {
        const Key* key = nullptr;
        // A plain scan is enough for a table this small. The names are unique, so running on after
        // a match does not change the result.
        for (const auto& k : KeyTable)
            if (k.name == name) key = &k;
        if (!key) {
            // The name comes from the text being read and can be of any length, so the message
            // shows at most its first 60 bytes.
            std::string shown = name.size() > 60 ? name.substr(0, 60) + "..." : name;
            unknown.Add(std::string(source) + ": unknown remote config key " + shown + " ignored");
            continue;
        }
        std::visit(Assign{*this, *key, value, source}, key->field);
    }
    // True means that the text was a JSON object, even if some or all of its keys were unknown or
    // refused.
    return true;
}

}  // namespace sdk
