#pragma once
// A plain Box2D world holding the same bodies as the game's: types, poses, velocities, damping, mass,
// fixtures (shape, density, friction, restitution, sensor flag, layer) and joints.
#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

namespace bench {

// Box2D's filter on the game's layer matrix (the layers go up to 31, past Box2D's 16 category bits).
class LayerFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    bool collides[32][32] = {};
};

struct PlainCopy {
    std::unique_ptr<LayerFilter> filter;
    std::unique_ptr<b2World> world;
    std::vector<std::pair<const b2Body*, b2Body*>> bodies;  // game body → plain body
    int fixtures = 0, joints = 0, skippedJoints = 0;

    // Copies `source`; the fixtures' layers come from the game's colliders.
    static PlainCopy Of(b2World& source);
    // Largest distance between a game body and its copy.
    double MaxPositionDifference() const;
    // Bodies farther than `distance` from their copy.
    int CountApart(double distance) const;
    // Those bodies by the name of their object (the first fixture's), with how many and the largest distance.
    std::string DescribeApart(double distance) const;
};

// Counts of a world, for comparing both sides.
struct WorldCounts {
    int bodies = 0, fixtures = 0, joints = 0;
    static WorldCounts Of(const b2World& world);
    bool operator==(const WorldCounts&) const = default;
};

}  // namespace bench
