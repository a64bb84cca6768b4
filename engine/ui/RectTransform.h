#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/UiRect.h"

namespace eng::ui {

// Placement of a UI element inside its parent rectangle (the nearest ancestor with a RectTransform).
// The anchors are fractions of the parent rectangle; sizeDelta is the size beyond the anchor span;
// anchoredPosition is the pivot's offset from the pivot-weighted anchor point, in canvas units, y up.
// Screen results are pixels from the top-left, y down, like pointer positions.
// The entity's local scale (x, y) and z rotation apply around the pivot. A root canvas's own rectangle
// is driven by the canvas (the whole screen) whatever these fields say.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    template <class B>
    static void Describe(B& b) {
        b.Field("anchorMin", &RectTransform::anchorMin)
            .Field("anchorMax", &RectTransform::anchorMax)
            .Field("anchoredPosition", &RectTransform::anchoredPosition)
            .Field("sizeDelta", &RectTransform::sizeDelta)
            .Field("pivot", &RectTransform::pivot);
    }

    // Stretches to fill the parent (anchors 0..1, no size delta, no offset).
    void Stretch();

    // The rectangle relative to the pivot, in this element's units.
    UiRect Rect() const;
    Vec2 Size() const { return Rect().Size(); }
    // Sets the size along one axis keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Changes the anchors keeping the rectangle where it is.
    void SetAnchorsKeepWorld(Vec2 min, Vec2 max);

    // This element's units (y up) to screen pixels (origin top-left, y down).
    Affine2D LocalToScreen() const;
    // The element's bottom-left, top-left, top-right and bottom-right corners in screen pixels.
    std::array<Vec2, 4> ScreenCorners() const;
    // Bounds of the corners.
    UiRect ScreenRect() const;
    bool ContainsScreenPoint(Vec2 screen) const;
    // The pivot in screen pixels; setting it moves anchoredPosition.
    Vec2 ScreenPosition() const;
    void SetScreenPosition(Vec2 screen);

    // Layout pieces, for the UI system's tree walk.
    RectTransform* ParentRect() const;
    // Placement in the parent's units given the parent's rectangle.
    Affine2D LocalToParent(const UiRect& parentRect) const;
    UiRect RectIn(const UiRect& parentRect) const;
    // Root canvas rectangle and placement, when this entity carries a root canvas.
    bool DrivenByCanvas() const;

private:
    UiRect ParentLocalRect() const;
    Affine2D ParentToScreen() const;
};

}  // namespace eng::ui
