#pragma once
#include <string>
#include <vector>

#include "engine/content/FieldTraits.h"

namespace eng::gfx {

// Timeline data an animator plays: states with a clip length, frame events and property tracks, and
// the parameters that switch between them. A track drives the uniform scale (a factor on the scale the
// target had before the animator first drove it) or the z rotation (degrees added to it) of the
// animator's entity or a child named by path, through keys interpolated linearly.
//   {"entry": "Idle",
//    "states": {"Idle": {"duration": 1, "loop": true},
//               "Fuse": {"duration": 1.5, "next": "Idle", "events": [{"t": 1.5, "call": "Explosion", "arg": 0}],
//                        "tracks": [{"path": "Glow", "property": "scale", "keys": [[0, 1], [1.5, 1.4]]}]}},
//    "triggers": {"ignite": "Fuse", "open": {"to": "Open", "from": ["Closed"]}},
//    "bools": {"on": ["Off", "On"]}}
struct AnimatorController {
    struct FrameEvent {
        float time = 0;
        std::string call;
        int arg = 0;
    };
    struct Track {
        enum class Property { Scale, Rotation };
        std::string path;  // child of the animator's entity; empty: the entity itself
        Property property = Property::Scale;
        std::vector<std::pair<float, float>> keys;  // (time, value) by time
        float Sample(float time) const;
    };
    struct State {
        std::string name;
        float duration = 1;
        bool loop = false;
        std::string next;  // entered when a non-looping clip ends (empty: stay on its last frame)
        std::vector<FrameEvent> events;  // by time
        std::vector<Track> tracks = {};
    };
    struct Trigger {
        std::string name;
        std::string to;
        std::vector<std::string> from;  // empty: from any state
    };
    struct BoolParam {
        std::string name;
        std::string offState, onState;
    };

    std::string entry;
    std::vector<State> states;
    std::vector<Trigger> triggers;
    std::vector<BoolParam> bools;

    int StateIndex(std::string_view stateName) const;
    const Trigger* FindTrigger(std::string_view triggerName) const;
    const BoolParam* FindBool(std::string_view boolName) const;
    // Empty when the data is consistent, else what is wrong.
    std::string Validate() const;
};

}  // namespace eng::gfx

namespace eng {
template <>
struct FieldTraits<gfx::AnimatorController> {
    static void Read(const nlohmann::json& v, gfx::AnimatorController& out, LoadContext& ctx);
    static void Remap(gfx::AnimatorController&, const CloneMap&) {}
};
}  // namespace eng
