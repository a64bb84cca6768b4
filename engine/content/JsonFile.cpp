/*
 * Reads text under a size limit and parses it under a nesting limit, with ReadJsonFile chaining
 * the two. Both steps work on local values and move them to `out` at the end, so a failed call
 * leaves the caller's `out` unchanged and sets `error`.
 */
#include "engine/content/JsonFile.h"

#include <fstream>

namespace eng {

bool ReadTextFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    std::string text;
    constexpr std::size_t Chunk = 64 * 1024;
    while (in && text.size() <= maxBytes) {
        const std::size_t before = text.size();
        // Asks for up to one byte past the limit, which is how an oversized file shows itself.
        // With maxBytes 100000 the reads want 65536 and then 34465 bytes, and a total of 100001
        // means too big.
        const std::size_t want = std::min(Chunk, maxBytes + 1 - before);
        text.resize(before + want);
        in.read(text.data() + before, static_cast<std::streamsize>(want));
        text.resize(before + static_cast<std::size_t>(in.gcount()));
    }
    if (text.size() > maxBytes) {
        error = "the file is bigger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    // Reaching the end of the file also sets the stream's fail bit, so only bad() tells a real
    // read error.
    if (in.bad()) {
        error = "cannot read the file";
        return false;
    }
    out = std::move(text);
    return true;
}

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error, int maxDepth) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        error = "the file is empty";
        return false;
    }
    // The callback sees the depth of every value as it is parsed; deeper ones are dropped at once, so
    // nothing deep is ever built.
    bool tooDeep = false;
    auto limitDepth = [&tooDeep, maxDepth](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth >= maxDepth) {
            tooDeep = true;
            return false;
        }
        return true;
    };
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text, limitDepth);
    } catch (const nlohmann::json::exception& e) {
        error = std::string("not valid JSON: ") + e.what();
        return false;
    }
    // Dropped values do not make the parse fail, so the flag has to be checked separately.
    if (tooDeep) {
        error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return false;
    }
    out = std::move(parsed);
    return true;
}

bool ReadJsonFile(const std::string& file, nlohmann::json& out, std::string& error, std::size_t maxBytes) {
    std::string text;
    return ReadTextFile(file, maxBytes, text, error) && ParseJson(text, out, error);
}

}  // namespace eng
