#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/SafeArea.h"
#include "game/ui/BaseSafeAreaPanelCalculator.h"

namespace eng::ui {
class RectTransform;
}

namespace wrenfield::tools::ui {

// Fits its UI rectangle to the safe part of the screen through its anchors, keeping the insets its
// calculators ask for (added up). Re-applies when the screen size or orientation changes or a
// calculator asks for it.
class UISafeAreaPanel : public eng::Component {
public:
    enum class Orientation { AutoRotation, Portrait, Landscape };

    std::vector<eng::Ref<BaseSafeAreaPanelCalculator>> _calculators;

    template <class B>
    static void Describe(B& b) {
        b.Field("calculators", &UISafeAreaPanel::_calculators);
    }

    void OnCreate() override;
    void Start() override { Refresh(true); }
    void OnEnable() override { Refresh(true); }
    void Update(float) override { Refresh(false); }

    void Refresh(bool force);
    // The safe rectangle in pixels for a screen of `screenSize` pixels.
    eng::ui::PixelRect GetSafeAreaRect(eng::Vec2 screenSize);

private:
    bool NeedUpdate(eng::Vec2 screenSize, bool force) const;
    void SetAsUpdated();
    void ApplySafeArea(eng::Vec2 screenSize, eng::ui::PixelRect rect);
    static Orientation CurrentOrientation(eng::Vec2 screenSize);

    eng::Ref<eng::ui::RectTransform> _rectTransform;
    eng::ui::PixelRect _lastSafeArea{};
    eng::Vec2 _lastScreenSize{};
    Orientation _lastOrientation = Orientation::AutoRotation;
};

}  // namespace wrenfield::tools::ui
