#pragma once
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace sdk {

// Appends reports to a JSON-lines file: one object per line with "timestamp" (UTC, ISO 8601 with
// milliseconds), "event" and the report's own fields. Each line is flushed at once. A file that cannot be
// opened or written logs one error and the reports are dropped; the game is never stopped by it.
class AnalyticsWriter {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    explicit AnalyticsWriter(std::filesystem::path file, Clock clock = {});

    void Write(std::string_view event, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
    const std::filesystem::path& GetPath() const { return _path; }
    int GetWrittenCount() const { return _written; }

    static std::string FormatTimestamp(std::chrono::system_clock::time_point time);

private:
    bool Open();

    std::filesystem::path _path;
    Clock _clock;
    std::ofstream _out;
    bool _failed = false;
    int _written = 0;
};

}  // namespace sdk
