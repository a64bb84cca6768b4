#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace eng::ui {

// A sprite stretched over the rectangle, tinted by the colour; without a sprite, a plain (optionally
// rounded) rectangle of the colour. A fill bar is an image whose x scale runs from 0 to 1 with its
// pivot on the left.
class Image : public Graphic {
public:
    Ref<Sprite> sprite;
    float cornerRadius = 0;  // element units; plain rectangles only

    template <class B>
    static void Describe(B& b) {
        Graphic::Describe(b);
        b.Field("sprite", &Image::sprite).Field("cornerRadius", &Image::cornerRadius);
    }

    void Draw(UiPainter& painter, const Affine2D& toScreen, const UiRect& rect, float groupAlpha) override;
};

}  // namespace eng::ui
