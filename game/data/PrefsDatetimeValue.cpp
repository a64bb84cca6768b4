/*
 * Saves a time point as the text of its Unix seconds and checks that text on each load. The
 * default is handed to the store as text too, so it takes the same path back and loses its
 * fraction of a second.
 */
#include "game/data/PrefsDatetimeValue.h"

#include <charconv>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace game::prefs {

namespace {

using namespace std::chrono;

// Whole seconds that the clock can represent.
constexpr std::int64_t MaxSeconds = duration_cast<seconds>(system_clock::duration::max()).count();
// Both limits are cut toward zero, so converting either back to clock ticks cannot overflow. With
// 64-bit nanosecond ticks they are 9223372036 and -9223372036.
constexpr std::int64_t MinSeconds = duration_cast<seconds>(system_clock::duration::min()).count();

}  // namespace

PrefsDatetimeValue::PrefsDatetimeValue(eng::PrefsStore& store, std::string key, TimePoint defaultValue)
    : PersistentValue<TimePoint>(
          std::move(key), defaultValue,
          [&store](const std::string& k, const TimePoint& def) {
              const std::string text = store.GetString(k, std::to_string(ToUnixSeconds(def)));
              return FromUnixSecondsText(text, k);
          },
          [&store](const std::string& k, const TimePoint& value) {
              // Only the stored text loses the fraction: after setting 10.7 s, GetValue still
              // gives 10.7 s until RefreshValue reads back 10 s.
              store.SetString(k, std::to_string(ToUnixSeconds(value)));
              store.Flush();
          },
          [&store](const std::string& k) { store.DeleteKey(k); }) {}

std::int64_t PrefsDatetimeValue::ToUnixSeconds(TimePoint value) {
    // floor rounds toward the past on both sides of 1970: -0.5 s gives -1, where duration_cast
    // would give 0.
    return floor<seconds>(value.time_since_epoch()).count();
}

PrefsDatetimeValue::TimePoint PrefsDatetimeValue::FromUnixSecondsText(std::string_view text, std::string_view key) {
    std::int64_t secondsValue = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, secondsValue);
    // from_chars stops at the first character that does not fit and reports no error, so "12x" is
    // caught only by comparing ptr with last. Leading spaces and a plus sign are refused as well.
    if (ec == std::errc::invalid_argument || (ec == std::errc() && ptr != last) || text.empty())
        throw std::invalid_argument("Stored date-time under \"" + std::string(key) +
                                    "\" is not a decimal number of seconds: \"" + std::string(text) + "\"");
    // Checked before the conversion below, which would overflow: 10000000000 fits the 64-bit
    // integer but not a clock with 64-bit nanosecond ticks.
    if (ec == std::errc::result_out_of_range || secondsValue > MaxSeconds || secondsValue < MinSeconds)
        throw std::out_of_range("Stored date-time under \"" + std::string(key) + "\" is out of range: " +
                                std::string(text));
    return TimePoint(duration_cast<system_clock::duration>(seconds(secondsValue)));
}

}  // namespace game::prefs
