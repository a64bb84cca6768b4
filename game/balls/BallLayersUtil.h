#pragma once
#include <array>
#include <string>
#include <vector>

namespace eng {
class Entity;
}

namespace game {

// The physics layers of small balls, looked up by name once and cached for the process.
class BallLayersUtil {
public:
    // A layer number and the local depth a ball placed on it gets.
    struct BallLayerInfo {
        int Layer = 0;
        float ZOffset = 0;
    };

    // "SmallBall0" or "SmallBall1", each with probability 1/2.
    static const BallLayerInfo& ObtainRandomBallLayer();
    // "BallNotCollidingWithBalls" or any of the four layers of the ball mask.
    static bool HasBallLayer(const eng::Entity& object);
    // "BallNotCollidingWithBalls", "SmallBall0" or "SmallBall1"; bubble balls are not.
    static bool HasOnlyBallLayer(const eng::Entity& object);
    // "IgnoringBalls" or "IgnoringBalls2".
    static bool HasBubbleBallLayer(const eng::Entity& object);
    static int GetBallNotCollidingWithBallsLayer();
    // "SmallBall0", "SmallBall1", "IgnoringBalls", "IgnoringBalls2" (not the pass-through layer).
    static int ObtainBallLayersMask();
    // Names of the same four layers, in that order.
    static std::vector<std::string> ObtainBallLayerNames();

    static const std::array<BallLayerInfo, 2>& BallLayers();
    static const std::array<BallLayerInfo, 4>& BallWithBubblesLayers();
    static const std::array<BallLayerInfo, 2>& BubblesLayers();

private:
    static bool IsIn(int layer, const auto& infos);
};

}  // namespace game
