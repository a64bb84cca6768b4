#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace eng::gfx {
class Animator;
}
namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

namespace game {

class ChestPrizeData;

// The tile above the chests that shows the room's best prize under turning rays.
class ChestRoomBestRewardTile : public eng::Component {
public:
    static constexpr float RaysTurnSeconds = 8.f;

    eng::Ref<eng::gfx::Animator> _animator;
    eng::Ref<eng::Entity> _raysTransform;
    eng::Ref<eng::Entity> _rewardsRoot;
    eng::Ref<eng::Entity> _softCcyRoot;
    eng::Ref<eng::ui::Text> _softCcyText;
    eng::Ref<eng::Entity> _tileSkinRoot;
    eng::Ref<eng::ui::Image> _tileSkinImage;

    template <class B>
    static void Describe(B& b) {
        b.Field("animator", &ChestRoomBestRewardTile::_animator)
            .Field("raysTransform", &ChestRoomBestRewardTile::_raysTransform)
            .Field("rewardsRoot", &ChestRoomBestRewardTile::_rewardsRoot)
            .Field("softCcyRoot", &ChestRoomBestRewardTile::_softCcyRoot)
            .Field("softCcyText", &ChestRoomBestRewardTile::_softCcyText)
            .Field("tileSkinRoot", &ChestRoomBestRewardTile::_tileSkinRoot)
            .Field("tileSkinImage", &ChestRoomBestRewardTile::_tileSkinImage);
    }

    void Show(const ChestPrizeData& prize);
    // Endless turn of a rays object about the screen axis.
    static eng::tw::Tween SpinRays(eng::Entity& rays);

private:
    eng::tw::Tween _raysTween;
};

}  // namespace game
