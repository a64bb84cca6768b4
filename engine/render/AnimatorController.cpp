/*
 * Looks up and samples an animator's timeline data and loads it from JSON. Read fills a local
 * controller, sorts its keys and events by time, has Validate check the names and only then moves
 * it to the output, so a failed load leaves the output unchanged. States, triggers and bools refer
 * to states by name, resolved by a linear search in which the first match wins.
 */
#include "engine/render/AnimatorController.h"

#include <algorithm>

namespace eng::gfx {

float AnimatorController::Track::Sample(float time) const {
    // A track without keys gives the neutral value, factor 1 or 0 degrees, which leaves the base
    // pose as it is.
    if (keys.empty()) return property == Property::Scale ? 1.f : 0.f;
    if (time <= keys.front().first) return keys.front().second;
    // Finds the first later key at or after time. Of two keys at the same time, the first applies
    // at that moment and the second just after it, which makes a jump.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const auto& [t1, v1] = keys[i];
        if (time > t1) continue;
        const auto& [t0, v0] = keys[i - 1];
        // Keys (0, 1) and (1.5, 1.4) at time 0.75 give 1 + 0.4 * 0.75 / 1.5 = 1.2.
        return t1 > t0 ? v0 + (v1 - v0) * (time - t0) / (t1 - t0) : v1;
    }
    return keys.back().second;
}

int AnimatorController::StateIndex(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

const AnimatorController::Trigger* AnimatorController::FindTrigger(std::string_view triggerName) const {
    for (const auto& t : triggers)
        if (t.name == triggerName) return &t;
    return nullptr;
}

const AnimatorController::BoolParam* AnimatorController::FindBool(std::string_view boolName) const {
    for (const auto& b : bools)
        if (b.name == boolName) return &b;
    return nullptr;
}

// Reports the first problem found. The name checks matter because Animator passes StateIndex
// results straight to Enter, which cannot take -1. An empty entry passes here, since
// Animator::Restart then uses the first state; Read is stricter.
std::string AnimatorController::Validate() const {
    if (states.empty()) return "no states";
    if (!entry.empty() && StateIndex(entry) < 0) return "entry state \"" + entry + "\" does not exist";
    for (const auto& s : states) {
        if (s.duration < 0) return "state \"" + s.name + "\" has a negative duration";
        if (!s.next.empty() && StateIndex(s.next) < 0) return "state \"" + s.name + "\": next state \"" + s.next + "\" does not exist";
    }
    for (const auto& t : triggers) {
        if (StateIndex(t.to) < 0) return "trigger \"" + t.name + "\": state \"" + t.to + "\" does not exist";
        for (const auto& f : t.from)
            if (StateIndex(f) < 0) return "trigger \"" + t.name + "\": state \"" + f + "\" does not exist";
    }
    for (const auto& b : bools)
        if (StateIndex(b.offState) < 0 || StateIndex(b.onState) < 0)
            return "bool \"" + b.name + "\" names a state that does not exist";
    return {};
}

}  // namespace eng::gfx

namespace eng {

void FieldTraits<gfx::AnimatorController>::Read(const nlohmann::json& v, gfx::AnimatorController& out,
                                                LoadContext& ctx) {
    using C = gfx::AnimatorController;
    if (!v.is_object()) return ctx.Error("expected an animator controller object");
    C c;
    try {
        if (v.contains("entry")) c.entry = v.at("entry").get<std::string>();
        // A nlohmann::json object iterates in key order, so states are stored by name, not in the
        // order of the file.
        if (v.contains("states"))
            for (auto it = v.at("states").begin(); it != v.at("states").end(); ++it) {
                C::State s;
                s.name = it.key();
                const auto& js = it.value();
                // value() gives its default only for an absent key. A wrong type throws, as does
                // at() for a missing key, and the catch below turns both into a load error.
                s.duration = js.value("duration", 1.f);
                s.loop = js.value("loop", false);
                s.next = js.value("next", std::string{});
                if (js.contains("events"))
                    for (const auto& je : js.at("events"))
                        s.events.push_back({je.at("t").get<float>(), je.at("call").get<std::string>(), je.value("arg", 0)});
                if (js.contains("tracks"))
                    for (const auto& jt : js.at("tracks")) {
                        C::Track t;
                        t.path = jt.value("path", std::string{});
                        const std::string property = jt.value("property", std::string{"scale"});
                        if (property == "rotation")
                            t.property = C::Track::Property::Rotation;
                        else if (property != "scale")
                            return ctx.Error("state \"" + s.name + "\": unknown track property \"" + property + "\"");
                        for (const auto& jk : jt.at("keys")) t.keys.emplace_back(jk.at(0).get<float>(), jk.at(1).get<float>());
                        // Sample needs ascending times. The stable sort keeps keys of equal time
                        // as written, which decides the direction of a jump.
                        std::stable_sort(t.keys.begin(), t.keys.end(),
                                         [](const auto& a, const auto& b) { return a.first < b.first; });
                        s.tracks.push_back(std::move(t));
                    }
                // FireEvents goes through the list in order, so events at the same time fire as
                // written.
                std::stable_sort(s.events.begin(), s.events.end(),
                                 [](const C::FrameEvent& a, const C::FrameEvent& b) { return a.time < b.time; });
                c.states.push_back(std::move(s));
            }
        if (v.contains("triggers"))
            for (auto it = v.at("triggers").begin(); it != v.at("triggers").end(); ++it) {
                C::Trigger t;
                t.name = it.key();
                // A plain string is the short form: the trigger then applies from any state.
                if (it.value().is_string()) {
                    t.to = it.value().get<std::string>();
                } else {
                    t.to = it.value().at("to").get<std::string>();
                    if (it.value().contains("from")) t.from = it.value().at("from").get<std::vector<std::string>>();
                }
                c.triggers.push_back(std::move(t));
            }
        if (v.contains("bools"))
            for (auto it = v.at("bools").begin(); it != v.at("bools").end(); ++it) {
                const auto& pair = it.value();
                // Checked by hand because indexing a const array past its end does not throw.
                if (!pair.is_array() || pair.size() != 2) return ctx.Error("bool \"" + it.key() + "\": expected [offState, onState]");
                c.bools.push_back({it.key(), pair[0].get<std::string>(), pair[1].get<std::string>()});
            }
    } catch (const nlohmann::json::exception& e) {
        return ctx.Error(std::string("bad animator data: ") + e.what());
    }
    // JSON objects have no order: the entry state must be named unless there is just one.
    if (c.entry.empty() && c.states.size() == 1) c.entry = c.states[0].name;
    // An object without states gets past this test and is reported by Validate as "no states".
    if (c.entry.empty() && !c.states.empty()) return ctx.Error("animator needs an \"entry\" state");
    if (auto problem = c.Validate(); !problem.empty()) return ctx.Error(problem);
    out = std::move(c);
}

}  // namespace eng
