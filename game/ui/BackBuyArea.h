#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Image;
}

namespace game {

// The backdrop of an offer area; it darkens and glows once the offer is taken.
class BackBuyArea : public eng::Component {
public:
    eng::Ref<eng::ui::Image> backGround;
    eng::Color darkColor{0.35f, 0.35f, 0.45f, 1};
    eng::Ref<eng::Entity> glowImage;

    template <class B>
    static void Describe(B& b) {
        b.Field("backGround", &BackBuyArea::backGround)
            .Field("darkColor", &BackBuyArea::darkColor)
            .Field("glowImage", &BackBuyArea::glowImage);
    }

    void DisabledBack();
};

}  // namespace game
