/*
 * Turns each report into one JSON line and appends it to a file that is opened on the first write.
 * Write asks Open for the stream, builds the line, flushes it and counts it. The first failure to
 * open or write sets _failed, after which calls return early without trying the file again.
 */
#include "sdk/AnalyticsWriter.h"

#include <cstdio>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"

namespace sdk {

AnalyticsWriter::AnalyticsWriter(std::filesystem::path file, Clock clock)
    : _path(std::move(file)), _clock(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })) {}

std::string AnalyticsWriter::FormatTimestamp(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // Division truncates towards zero, so a time before 1970 leaves a negative remainder. At -1
    // ms, seconds is 0 and rest is -1; the correction gives 999 and second -1, printed as
    // 1969-12-31T23:59:59.999Z.
    auto millis = duration_cast<milliseconds>(time.time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    int rest = static_cast<int>(millis % 1000);
    if (rest < 0) {
        rest += 1000;
        --seconds;
    }
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, rest);
    return text;
}

bool AnalyticsWriter::Open() {
    if (_out.is_open()) return true;
    if (_failed) return false;
    std::error_code error;
    // The error code is not examined because a missing directory makes the open below fail, and
    // that is logged.
    if (_path.has_parent_path()) std::filesystem::create_directories(_path.parent_path(), error);
    _out.open(_path, std::ios::app | std::ios::binary);
    if (!_out) {
        eng::Log::Error("Analytics file could not be opened, reports are dropped: " + _path.string());
        _failed = true;
        return false;
    }
    return true;
}

void AnalyticsWriter::Write(std::string_view event, nlohmann::ordered_json fields) {
    if (!Open()) return;
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["timestamp"] = FormatTimestamp(_clock());
    line["event"] = event;
    // A field named "timestamp" or "event" replaces the value set above.
    for (auto& [key, value] : fields.items()) line[key] = std::move(value);
    // Replacement of invalid UTF-8 keeps one bad source text from breaking the line.
    _out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    _out.flush();
    if (!_out) {
        eng::Log::Error("Analytics file could not be written, reports are dropped: " + _path.string());
        _out.close();
        _failed = true;
        return;
    }
    ++_written;
}

}  // namespace sdk
