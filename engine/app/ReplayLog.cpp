/*
 * Stores pointer events grouped by frame and converts them to and from JSON files. Recording
 * appends events frame by frame, and playback looks frames up with a binary search, so the frame
 * list must stay in strictly ascending order. Adding relies on its caller for that order, while
 * reading a file enforces it. Reading builds a separate log and hands it over only once everything
 * has been checked.
 */
#include "engine/app/ReplayLog.h"

#include <algorithm>
#include <fstream>

#include "engine/content/JsonFile.h"

#include <nlohmann/json.hpp>

namespace eng::app {
namespace {
// These names are the file format and must match the ones PhaseFromName accepts, or saved logs
// would no longer load.
const char* PhaseName(input::PointerEvent::Phase p) {
    switch (p) {
        case input::PointerEvent::Phase::Down: return "down";
        case input::PointerEvent::Phase::Move: return "move";
        case input::PointerEvent::Phase::Up: return "up";
        case input::PointerEvent::Phase::Cancel: return "cancel";
    }
    return "up";
}
// Leaves `p` unchanged when the name is unknown.
bool PhaseFromName(const std::string& s, input::PointerEvent::Phase& p) {
    if (s == "down") p = input::PointerEvent::Phase::Down;
    else if (s == "move") p = input::PointerEvent::Phase::Move;
    else if (s == "up") p = input::PointerEvent::Phase::Up;
    else if (s == "cancel") p = input::PointerEvent::Phase::Cancel;
    else return false;
    return true;
}
}  // namespace

// Events must arrive in frame order, because only the last entry is compared: events at frames 3,
// 3 and 7 make two entries, the first with two events.
void ReplayLog::Add(int frame, const input::PointerEvent& event) {
    if (frames.empty() || frames.back().frame != frame) frames.push_back({frame, {}});
    frames.back().events.push_back(event);
}

// Gives null for a frame without an entry. The pointer is into `frames`, so a later Add can
// invalidate it.
const ReplayLog::Frame* ReplayLog::Find(int frame) const {
    auto it = std::lower_bound(frames.begin(), frames.end(), frame,
                               [](const Frame& f, int n) { return f.frame < n; });
    return it != frames.end() && it->frame == frame ? &*it : nullptr;
}

int ReplayLog::EventCount() const {
    int n = 0;
    for (const auto& f : frames) n += static_cast<int>(f.events.size());
    return n;
}

// Only frames that have an entry are written, so gaps between frame numbers are normal in the
// file.
std::string ReplayLog::ToJson() const {
    nlohmann::json j;
    j["seed"] = seed;
    j["level"] = level;
    j["screen"] = {screenWidth, screenHeight};
    auto& jf = j["frames"] = nlohmann::json::array();
    for (const auto& f : frames) {
        nlohmann::json events = nlohmann::json::array();
        for (const auto& e : f.events)
            events.push_back({{"phase", PhaseName(e.phase)},
                              {"id", e.pointerId},
                              {"x", e.screenPosition.x},
                              {"y", e.screenPosition.y}});
        jf.push_back({{"frame", f.frame}, {"events", std::move(events)}});
    }
    return j.dump(1);
}

// "seed" and "level" may be absent and then keep their defaults, but "screen" and "frames" are
// required. On failure `out` is untouched and `error` holds the reason.
bool ReplayLog::FromJson(const std::string& text, ReplayLog& out, std::string& error) {
    // Tested before parsing, so an oversized text never gets expanded into a JSON tree.
    if (text.size() > MaxFileBytes) {
        error = "bigger than " + std::to_string(MaxFileBytes) + " bytes";
        return false;
    }
    nlohmann::json j;
    if (!ParseJson(text, j, error)) return false;
    if (!j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    ReplayLog log;
    auto fail = [&error](std::string message) {
        error = std::move(message);
        return false;
    };
    if (j.contains("seed")) {
        // An unsigned number is accepted over the full 64-bit range; the signed test covers
        // integers held as signed and refuses negative ones.
        if (!j["seed"].is_number_unsigned() && !(j["seed"].is_number_integer() && j["seed"].get<std::int64_t>() >= 0))
            return fail("\"seed\" must be a non-negative integer");
        log.seed = j["seed"].get<std::uint64_t>();
    }
    if (j.contains("level")) {
        if (!j["level"].is_number_integer() || j["level"].get<int>() < 1) return fail("\"level\" must be a level number of 1 or more");
        log.level = j["level"].get<int>();
    }
    const auto screenAt = j.find("screen");
    // Each side is compared as a 64-bit value before it is narrowed to int below, so a huge number
    // is refused instead of wrapping into the allowed range.
    const bool sideOk = [&] {
        if (screenAt == j.end() || !screenAt->is_array() || screenAt->size() != 2) return false;
        for (const auto& side : *screenAt)
            if (!side.is_number_integer() || side.get<std::int64_t>() <= 0 || side.get<std::int64_t>() > MaxScreenSide)
                return false;
        return true;
    }();
    if (!sideOk)
        return fail("\"screen\" must be [width, height] in pixels, each from 1 to " + std::to_string(MaxScreenSide));
    log.screenWidth = (*screenAt)[0].get<int>();
    log.screenHeight = (*screenAt)[1].get<int>();
    const auto framesAt = j.find("frames");
    if (framesAt == j.end() || !framesAt->is_array()) return fail("\"frames\" must be an array");
    const auto& frames = *framesAt;
    int eventCount = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto& f = frames[i];
        std::string where = "frames/" + std::to_string(i);
        // The `contains` test must come before the `[]`, since looking up a missing key in a const
        // JSON object is undefined.
        if (!f.is_object() || !f.contains("frame") || !f["frame"].is_number_integer()) return fail(where + ": needs an integer \"frame\"");
        const std::int64_t number = f["frame"].get<std::int64_t>();
        if (number < 0 || number > MaxFrame)
            return fail(where + ": frame numbers must be from 0 to " + std::to_string(MaxFrame));
        const int frame = static_cast<int>(number);
        // A repeated number is refused too: after frame 4, the next must be at least 5. Find
        // depends on this order.
        if (!log.frames.empty() && frame <= log.frames.back().frame)
            return fail(where + ": frame numbers must be ascending");
        const auto eventsAt = f.find("events");
        if (eventsAt == f.end() || !eventsAt->is_array()) return fail(where + ": \"events\" must be an array");
        const auto& events = *eventsAt;
        // Each array adds at most MaxEvents + 1, which is enough to trip the limit below, so a
        // giant array cannot overflow the int total.
        eventCount += static_cast<int>(std::min<std::size_t>(events.size(), MaxEvents + 1));
        if (eventCount > MaxEvents) return fail("more than " + std::to_string(MaxEvents) + " pointer events");
        // An empty "events" array still makes an entry, so Find then returns a frame with no
        // events rather than null.
        log.frames.push_back({frame, {}});
        for (std::size_t k = 0; k < events.size(); ++k) {
            const auto& e = events[k];
            std::string at = where + "/events/" + std::to_string(k);
            input::PointerEvent ev;
            if (!e.is_object() || !e.contains("phase") || !e["phase"].is_string() ||
                !PhaseFromName(e["phase"].get<std::string>(), ev.phase))
                return fail(at + ": \"phase\" must be \"down\", \"move\", \"up\" or \"cancel\"");
            // The range is tested on the 64-bit value, before the id is narrowed to int.
            if (!e.contains("id") || !e["id"].is_number_integer() || e["id"].get<std::int64_t>() < 0 ||
                e["id"].get<std::int64_t>() > 1000)
                return fail(at + ": \"id\" must be an integer from 0 to 1000");
            if (!e.contains("x") || !e["x"].is_number() || !e.contains("y") || !e["y"].is_number())
                return fail(at + ": \"x\" and \"y\" must be numbers");
            ev.pointerId = e["id"].get<int>();
            // A point off the recorded screen cannot come from a finger; it is pulled back to the edge.
            ev.screenPosition = {static_cast<float>(std::clamp(e["x"].get<double>(), 0.0, double(log.screenWidth))),
                                 static_cast<float>(std::clamp(e["y"].get<double>(), 0.0, double(log.screenHeight)))};
            log.frames.back().events.push_back(ev);
        }
    }
    out = std::move(log);
    return true;
}

bool ReplayLog::Save(const std::string& path, std::string& error) const {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    f << ToJson() << "\n";
    // Closing flushes the buffered text, so a write that fails only then, as on a full disk, is
    // still caught by the check that follows.
    f.close();
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// Puts the path in front of the reason from the failed step, so the message names the file. `out`
// changes only on success.
bool ReplayLog::Load(const std::string& path, ReplayLog& out, std::string& error) {
    std::string text;
    if (!ReadTextFile(path, MaxFileBytes, text, error)) {
        error = "cannot open " + path + ": " + error;
        return false;
    }
    if (!FromJson(text, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace eng::app
