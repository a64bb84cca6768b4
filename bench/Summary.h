#pragma once
// Summary lines ("level 2 frame_ms_median=… …"), printed together when the benchmark program ends.
#include <string>

namespace bench {

void AddSummary(std::string line);
// printf-style.
[[gnu::format(printf, 1, 2)]] void Summary(const char* format, ...);

}  // namespace bench
