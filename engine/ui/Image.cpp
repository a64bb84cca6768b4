/*
 * Draws the sprite, or a rounded rectangle when there is none, in the effective colour, and paints
 * nothing at zero alpha.
 */
#include "engine/ui/Image.h"

#include "engine/ui/UiPainter.h"

namespace eng::ui {

void Image::Draw(UiPainter& painter, const Affine2D& toScreen, const UiRect& rect, float groupAlpha) {
    const Color c = EffectiveColor(groupAlpha);
    if (c.a <= 0) return;
    if (Sprite* s = sprite.Get())
        painter.DrawSprite(toScreen, rect, *s, c);
    else
        painter.FillRoundedRect(toScreen, rect, cornerRadius, c);
}

}  // namespace eng::ui
