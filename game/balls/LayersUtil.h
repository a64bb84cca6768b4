#pragma once

namespace eng {
class Entity;
}

namespace game {

// Bomb and rocket layers, looked up by name once.
class LayersUtil {
public:
    static int BombLayer();
    static int GetBombMask();
    static int GetRocketMask();
    static bool IsBomb(const eng::Entity& object);
};

}  // namespace game
