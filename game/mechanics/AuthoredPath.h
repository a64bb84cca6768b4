#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/geometry/VertexPath.h"

namespace game {

// A path drawn in a chunk: points in the local space of its object, sampled in world space.
class AuthoredPath : public eng::Component {
public:
    std::vector<eng::Vec3> points;
    bool closed = false;

    template <class B>
    static void Describe(B& b) {
        b.Field("points", &AuthoredPath::points).Field("closed", &AuthoredPath::closed);
    }

    // The path in world space, for the object's pose now.
    eng::VertexPath GetWorldPath() const;
};

}  // namespace game
