#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsStore.h"
#include "game/data/PersistentValue.h"

namespace game::prefs {

// A point in time stored as the decimal text of its Unix time in whole seconds (the fraction of a
// second is dropped). Loading text that is not a decimal integer throws std::invalid_argument; seconds
// outside the clock's range throw std::out_of_range (at construction or RefreshValue).
class PrefsDatetimeValue : public PersistentValue<std::chrono::system_clock::time_point> {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    PrefsDatetimeValue(eng::PrefsStore& store, std::string key, TimePoint defaultValue);

    static std::int64_t ToUnixSeconds(TimePoint value);
    // Throws as described above; `key` names the entry in the message.
    static TimePoint FromUnixSecondsText(std::string_view text, std::string_view key);
};

}  // namespace game::prefs
