#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Image;
}

namespace game {

struct InLevelShopPanelData;

// A cup picture with balls in it; the rewarded images take the sprite of the offered ball.
class CupBallsView : public eng::Component {
public:
    std::vector<eng::Ref<eng::ui::Image>> coinsImages;
    std::vector<eng::Ref<eng::ui::Image>> rewardedImages;

    template <class B>
    static void Describe(B& b) {
        b.Field("coinsImages", &CupBallsView::coinsImages).Field("rewardedImages", &CupBallsView::rewardedImages);
    }

    void Show(const InLevelShopPanelData& data);
};

}  // namespace game
