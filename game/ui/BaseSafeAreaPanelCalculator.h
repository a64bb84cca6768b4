/*
 * Base for components that compute safe-area insets: a subclass supplies the raw values and this
 * class masks them by edge. An update flag tells the caller when to ask again.
 */
#pragma once
#include "engine/core/Component.h"
#include "game/ui/ESafeAreaSide.h"
#include "game/ui/ISafeAreaPanelCalculator.h"

namespace wrenfield::tools::ui {

// A calculator component limited to some edges: insets of the other edges are zero.
class BaseSafeAreaPanelCalculator : public eng::Component, public ISafeAreaPanelCalculator {
public:
    ESafeAreaSide _sides = ESafeAreaSide::ALL;

    template <class B>
    static void Describe(B& b) {
        b.Field("sides", &BaseSafeAreaPanelCalculator::_sides);
    }

    bool NeedUpdate() const override { return _needUpdate; }
    // Enabling requests a fresh calculation, and the request stands until SetAsUpdated or
    // OnDisable clears it.
    void OnEnable() override { _needUpdate = true; }
    void OnDisable() override { _needUpdate = false; }
    // Does not clear the update flag; the caller confirms separately with SetAsUpdated.
    SafeAreaOffsets GetSafeAreaOffsets(eng::Vec2 resolution) override {
        return CheckSides(resolution, CalculateSafeAreaOffsets(resolution), _sides);
    }
    void SetAsUpdated() override { _needUpdate = false; }

    static SafeAreaOffsets CheckSides(eng::Vec2 resolution, SafeAreaOffsets offsets, ESafeAreaSide sides);

protected:
    // Returns insets for all edges; the mask is applied afterwards.
    virtual SafeAreaOffsets CalculateSafeAreaOffsets(eng::Vec2 resolution) = 0;

private:
    bool _needUpdate = false;
};

}  // namespace wrenfield::tools::ui
