#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/UiRect.h"

namespace eng::ui {

// Root of a screen-space UI tree. Inside it, units are canvas units with y up (anchors at 0 are at the
// bottom). Its rectangle covers the screen in canvas units: the screen size
// divided by the scale factor, which fits the reference resolution to the screen, blending between
// matching the width (0) and the height (1) in log space, and shrinking further where the screen would
// hold fewer canvas units than minimumSize on an axis (0: no minimum). A canvas inside another one is laid out as a
// plain rectangle and takes the outer canvas's scale.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1080, 2340};
    float matchWidthOrHeight = 0.5f;
    Vec2 minimumSize{0, 0};
    int sortOrder = 0;  // root canvases draw by it, lower first (ties: the order they were enabled)

    template <class B>
    static void Describe(B& b) {
        b.Field("referenceResolution", &Canvas::referenceResolution)
            .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
            .Field("minimumSize", &Canvas::minimumSize)
            .Field("sortOrder", &Canvas::sortOrder);
    }

    ~Canvas() override;
    void OnEnable() override;
    void OnDisable() override;

    float ScaleFactor() const;
    static float ScaleFactorFor(Vec2 screen, Vec2 reference, float match, Vec2 minimumSize = {0, 0});
    bool IsRootCanvas() const;
    // A root canvas's rectangle in canvas units (centred on its pivot) and its map to screen pixels.
    UiRect CanvasRect() const;
    Affine2D CanvasToScreen() const;
    Canvas* RootCanvas();

    // Enabled root canvases in drawing order.
    static std::vector<Canvas*> RootsInDrawOrder();

private:
    std::uint64_t _enableSerial = 0;
};

}  // namespace eng::ui
