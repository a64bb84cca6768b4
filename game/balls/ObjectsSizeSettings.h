#pragma once

namespace game {

// Small-ball scale limits. `Current` starts as `Default` itself; a debug control may overwrite its fields.
class ObjectsSizeSettings {
public:
    float SmallBallSpawnScale = 0.4f;
    float SmallBallMinScale = 0.78f;
    float SmallBallMaxScale = 1.3f;

    static ObjectsSizeSettings Default;
    static ObjectsSizeSettings* Current;
};

}  // namespace game
