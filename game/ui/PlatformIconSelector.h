#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

namespace game {

// Picks the store icon of the platform for the image on its object: the Android one when it is set,
// else the image keeps its authored sprite.
class PlatformIconSelector : public eng::Component {
public:
    eng::Ref<eng::ui::Sprite> iosIcon;
    eng::Ref<eng::ui::Sprite> androidIcon;

    template <class B>
    static void Describe(B& b) {
        b.Field("iosIcon", &PlatformIconSelector::iosIcon).Field("androidIcon", &PlatformIconSelector::androidIcon);
    }

    void Start() override;
};

}  // namespace game
