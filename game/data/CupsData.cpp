#include "game/data/CupsData.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "sdk/PublisherSdk.h"

namespace game {

namespace {

std::string Key(const char* suffix) { return std::string(CupsData::KeyPrefix) + suffix; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

CupsData::CupsData(eng::PrefsStore& store, const sdk::PublisherSdk& sdk)
    : _isNewConfiguration(sdk.GetGameConfig().IsNewCups()),
      _selectedCupId(store, Key(KeySelectedCup), 0),
      _cupToUnlockId(store, Key(KeyCupToUnlock), 1),
      _cupUnlockProgressPoints(store, Key(KeyCupUnlockProgress), 0) {
    const std::string& text = sdk.GetGameConfig().cupsUnlockProgression;
    _unlockProgression = ParseProgression(text);
    if (_unlockProgression.empty()) {
        eng::Log::Error("Unable to parse cupsUnlockProgression \"" + text + "\", using \"" +
                        DefaultUnlockProgression + "\"");
        _unlockProgression = ParseProgression(DefaultUnlockProgression);
    }
}

int CupsData::GetUnlockPointsTarget(int cupId) const {
    const std::size_t last = _unlockProgression.size() - 1;
    const std::size_t index = cupId < 0 ? 0 : std::min(static_cast<std::size_t>(cupId), last);
    return std::max(1, _unlockProgression[index]);
}

std::vector<int> CupsData::ParseProgression(std::string_view text) {
    std::vector<int> values;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view piece = Trim(text.substr(0, comma));
        int value = 0;
        auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (piece.empty() || ec != std::errc() || ptr != piece.data() + piece.size()) return {};
        values.push_back(value);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return values;
}

}  // namespace game
