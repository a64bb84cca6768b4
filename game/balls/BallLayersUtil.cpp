/*
 * Turns ball layer names into numbers and tests entities against them. The tables are
 * function-local statics filled on their first call, so the layer names must be in place before
 * then; later changes to them are not picked up. The mask is derived from the four-layer table and
 * kept in file-level variables.
 */
#include "game/balls/BallLayersUtil.h"

#include "engine/core/Entity.h"
#include "engine/geometry/Rng.h"
#include "engine/physics/Layers.h"

namespace game {
namespace {
using Info = BallLayersUtil::BallLayerInfo;

Info Lookup(const char* name, float zOffset) { return Info{eng::phys::Layers::NameToLayer(name), zOffset}; }

// Layer 31 is in the mask, so the mask is negative as an int: a separate flag marks it computed.
int g_ballLayersMask = 0;
bool g_ballLayersMaskComputed = false;
}  // namespace

const std::array<Info, 2>& BallLayersUtil::BallLayers() {
    static const std::array<Info, 2> layers{Lookup("SmallBall0", 0.f), Lookup("SmallBall1", 1.f)};
    return layers;
}

const std::array<Info, 4>& BallLayersUtil::BallWithBubblesLayers() {
    static const std::array<Info, 4> layers{Lookup("SmallBall0", 0.f), Lookup("SmallBall1", 1.f),
                                            Lookup("IgnoringBalls", 0.f), Lookup("IgnoringBalls2", 1.f)};
    return layers;
}

const std::array<Info, 2>& BallLayersUtil::BubblesLayers() {
    static const std::array<Info, 2> layers{Lookup("IgnoringBalls", 0.f), Lookup("IgnoringBalls2", 1.f)};
    return layers;
}

int BallLayersUtil::GetBallNotCollidingWithBallsLayer() {
    static const int layer = eng::phys::Layers::NameToLayer("BallNotCollidingWithBalls");
    return layer;
}

// The template takes the two-entry and four-entry tables alike. Its body is here, so it can only
// be instantiated from this source file.
bool BallLayersUtil::IsIn(int layer, const auto& infos) {
    for (const Info& info : infos)
        if (info.Layer == layer) return true;
    return false;
}

const Info& BallLayersUtil::ObtainRandomBallLayer() {
    // The upper bound is exclusive, so the index is 0 or 1; it has to match the table's size. The
    // returned reference points into a static table and stays valid.
    return BallLayers()[static_cast<std::size_t>(eng::Rng::Global().Range(0, 2))];
}

bool BallLayersUtil::HasBallLayer(const eng::Entity& object) {
    int layer = object.Layer();
    // The pass-through layer is in none of the tables, so it needs its own comparison.
    return layer == GetBallNotCollidingWithBallsLayer() || IsIn(layer, BallWithBubblesLayers());
}

bool BallLayersUtil::HasOnlyBallLayer(const eng::Entity& object) {
    int layer = object.Layer();
    return layer == GetBallNotCollidingWithBallsLayer() || IsIn(layer, BallLayers());
}

bool BallLayersUtil::HasBubbleBallLayer(const eng::Entity& object) { return IsIn(object.Layer(), BubblesLayers()); }

int BallLayersUtil::ObtainBallLayersMask() {
    if (!g_ballLayersMaskComputed) {
        auto names = ObtainBallLayerNames();
        // With bit 31 set the cast gives a negative number, so callers should test bits with & and
        // not compare the mask with zero.
        g_ballLayersMask = static_cast<int>(eng::phys::Layers::GetMask(names));
        g_ballLayersMaskComputed = true;
    }
    return g_ballLayersMask;
}

std::vector<std::string> BallLayersUtil::ObtainBallLayerNames() {
    std::vector<std::string> names;
    for (const Info& info : BallWithBubblesLayers()) names.emplace_back(eng::phys::Layers::LayerToName(info.Layer));
    return names;
}

}  // namespace game
