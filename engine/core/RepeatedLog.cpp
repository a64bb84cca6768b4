/*
 * Logs the first few lines and only counts the rest, so a flood ends in one summary line.
 */
#include "engine/core/RepeatedLog.h"

namespace eng {

RepeatedLog::RepeatedLog(Log::Level level, std::string summary, int shown)
    : _level(level), _summary(std::move(summary)), _shown(shown) {}

RepeatedLog::~RepeatedLog() { Summarize(); }

void RepeatedLog::Add(std::string_view line) {
    if (_count++ >= _shown) return;
    if (_level == Log::Level::Error) Log::Error(line);
    else Log::Info(line);
}

void RepeatedLog::Summarize() {
    if (_count > _shown) {
        // Eight Add calls with _shown 5 log five lines, then "3 more" and the summary.
        const std::string line = std::to_string(_count - _shown) + " more " + _summary;
        if (_level == Log::Level::Error) Log::Error(line);
        else Log::Info(line);
    }
    _count = 0;
}

}  // namespace eng
