/*
 * Sends each log line to one process-wide sink or, when none is set, to stderr for errors and
 * stdout for the rest. LogCapture installs a sink that stores the lines and puts the previous one
 * back at its end, so nested captures must end in reverse order.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <vector>

namespace eng {
namespace {
// A function-local static is built on first use, so logging works even during static
// initialization.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

void Write(Log::Level level, std::string_view text) {
    if (auto& sink = CurrentSink()) {
        sink(level, text);
        return;
    }
    std::FILE* out = level == Log::Level::Error ? stderr : stdout;
    std::fwrite(text.data(), 1, text.size(), out);
    std::fputc('\n', out);
    std::fflush(out);
}
}  // namespace

void Log::Info(std::string_view text) { Write(Level::Info, text); }
void Log::Error(std::string_view text) { Write(Level::Error, text); }

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    // The sink holds this, so the capture must stay at one address.
    _previous = Log::SetSink([this](Log::Level level, std::string_view text) {
        _lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

bool LogCapture::HasError(std::string_view text) const {
    for (const auto& l : _lines)
        if (l.level == Log::Level::Error && l.text == text) return true;
    return false;
}

bool LogCapture::HasInfo(std::string_view text) const {
    for (const auto& l : _lines)
        if (l.level == Log::Level::Info && l.text == text) return true;
    return false;
}

// Counts lines, not occurrences: a line holding the fragment twice adds one.
int LogCapture::CountContaining(std::string_view fragment) const {
    int n = 0;
    for (const auto& l : _lines)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace eng
