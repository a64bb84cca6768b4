#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Plain-text log lines without prefixes. Tests swap the sink to capture them.
class Log {
public:
    enum class Level { Info, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view text);
    static void Error(std::string_view text);
    // Replaces the sink; returns the previous one. An empty sink restores stderr/stdout output.
    static Sink SetSink(Sink sink);
};

// Captures log lines for the lifetime of the object (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        Log::Level level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return _lines; }
    bool HasError(std::string_view text) const;
    bool HasInfo(std::string_view text) const;
    int CountContaining(std::string_view fragment) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    Log::Sink _previous;
};

}  // namespace eng
