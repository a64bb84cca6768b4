#pragma once
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace eng {

// Lines of one kind that may repeat without bound (one per unknown key, one per failed write): the
// first few are logged, the rest only counted; Summarize() (or the destructor) logs the count.
class RepeatedLog {
public:
    // `summary` ends the count line: "<source>: 12 more <summary>".
    RepeatedLog(Log::Level level, std::string summary, int shown = 5);
    ~RepeatedLog();
    RepeatedLog(const RepeatedLog&) = delete;
    RepeatedLog& operator=(const RepeatedLog&) = delete;

    void Add(std::string_view line);
    // Logs how many lines were held back (if any) and starts counting again.
    void Summarize();
    int Count() const { return _count; }

private:
    Log::Level _level;
    std::string _summary;
    int _shown;
    int _count = 0;
};

}  // namespace eng
