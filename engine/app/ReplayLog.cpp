#include "engine/app/ReplayLog.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace eng::app {
namespace {
const char* PhaseName(input::PointerEvent::Phase p) {
    switch (p) {
        case input::PointerEvent::Phase::Down: return "down";
        case input::PointerEvent::Phase::Move: return "move";
        case input::PointerEvent::Phase::Up: return "up";
        case input::PointerEvent::Phase::Cancel: return "cancel";
    }
    return "up";
}
bool PhaseFromName(const std::string& s, input::PointerEvent::Phase& p) {
    if (s == "down") p = input::PointerEvent::Phase::Down;
    else if (s == "move") p = input::PointerEvent::Phase::Move;
    else if (s == "up") p = input::PointerEvent::Phase::Up;
    else if (s == "cancel") p = input::PointerEvent::Phase::Cancel;
    else return false;
    return true;
}
}  // namespace

void ReplayLog::Add(int frame, const input::PointerEvent& event) {
    if (frames.empty() || frames.back().frame != frame) frames.push_back({frame, {}});
    frames.back().events.push_back(event);
}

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

bool ReplayLog::FromJson(const std::string& text, ReplayLog& out, std::string& error) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    ReplayLog log;
    auto fail = [&error](std::string message) {
        error = std::move(message);
        return false;
    };
    if (j.contains("seed")) {
        if (!j["seed"].is_number_unsigned() && !(j["seed"].is_number_integer() && j["seed"].get<std::int64_t>() >= 0))
            return fail("\"seed\" must be a non-negative integer");
        log.seed = j["seed"].get<std::uint64_t>();
    }
    if (j.contains("level")) {
        if (!j["level"].is_number_integer() || j["level"].get<int>() < 1) return fail("\"level\" must be a level number of 1 or more");
        log.level = j["level"].get<int>();
    }
    const auto& screen = j.value("screen", nlohmann::json());
    if (!screen.is_array() || screen.size() != 2 || !screen[0].is_number_integer() || !screen[1].is_number_integer() ||
        screen[0].get<int>() <= 0 || screen[1].get<int>() <= 0)
        return fail("\"screen\" must be [width, height] in pixels");
    log.screenWidth = screen[0].get<int>();
    log.screenHeight = screen[1].get<int>();
    const auto& frames = j.value("frames", nlohmann::json());
    if (!frames.is_array()) return fail("\"frames\" must be an array");
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto& f = frames[i];
        std::string where = "frames/" + std::to_string(i);
        if (!f.is_object() || !f.contains("frame") || !f["frame"].is_number_integer()) return fail(where + ": needs an integer \"frame\"");
        int frame = f["frame"].get<int>();
        if (frame < 0 || (!log.frames.empty() && frame <= log.frames.back().frame))
            return fail(where + ": frame numbers must be non-negative and ascending");
        const auto& events = f.value("events", nlohmann::json());
        if (!events.is_array()) return fail(where + ": \"events\" must be an array");
        log.frames.push_back({frame, {}});
        for (std::size_t k = 0; k < events.size(); ++k) {
            const auto& e = events[k];
            std::string at = where + "/events/" + std::to_string(k);
            input::PointerEvent ev;
            if (!e.is_object() || !e.contains("phase") || !e["phase"].is_string() ||
                !PhaseFromName(e["phase"].get<std::string>(), ev.phase))
                return fail(at + ": \"phase\" must be \"down\", \"move\", \"up\" or \"cancel\"");
            if (!e.contains("id") || !e["id"].is_number_integer() || e["id"].get<int>() < 0)
                return fail(at + ": \"id\" must be a non-negative integer");
            if (!e.contains("x") || !e["x"].is_number() || !e.contains("y") || !e["y"].is_number())
                return fail(at + ": \"x\" and \"y\" must be numbers");
            ev.pointerId = e["id"].get<int>();
            ev.screenPosition = {e["x"].get<float>(), e["y"].get<float>()};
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
    f.close();
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool ReplayLog::Load(const std::string& path, ReplayLog& out, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot open " + path;
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    if (!FromJson(ss.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace eng::app
