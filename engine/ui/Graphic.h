#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/UiRect.h"

namespace eng::ui {

class UiPainter;

// Something drawn in a UI rectangle: a colour, whether it takes pointer raycasts, and a tint that
// buttons set for their pressed and disabled looks (kept apart from the authored colour).
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    template <class B>
    static void Describe(B& b) {
        b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    }

    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }
    // Colour with the tint and the canvas-group alpha applied.
    Color EffectiveColor(float groupAlpha) const {
        return {color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a * groupAlpha};
    }

    // Draws into the rectangle (element units) mapped to the screen by toScreen.
    virtual void Draw(UiPainter& painter, const Affine2D& toScreen, const UiRect& rect, float groupAlpha) = 0;

private:
    Color _tint = Color::White();
};

}  // namespace eng::ui
