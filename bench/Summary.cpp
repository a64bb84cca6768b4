#include "bench/Summary.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace bench {
namespace {

std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
}

// Printed when the program ends, after every benchmark ran.
struct Printer {
    Printer() { Lines(); }  // built first, so the lines are still there when this prints
    ~Printer() {
        for (const auto& line : Lines()) std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
} g_printer;

}  // namespace

void AddSummary(std::string line) { Lines().push_back(std::move(line)); }

void Summary(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    AddSummary(buffer);
}

}  // namespace bench
