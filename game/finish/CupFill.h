#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

namespace game {

// The liquid-like fill of a cup: reads "_FillAmount" (0..1) of the cup's renderer every frame and
// builds the part of the cup's inner outline below that level into this object's MeshRenderer.
class CupFill : public eng::Component {
public:
    static constexpr const char* FillAmountName = "_FillAmount";

    eng::Ref<eng::gfx::MeshRenderer> source;  // the cup body carrying "_FillAmount"
    std::vector<eng::Vec2> inside;            // inner outline of the cup, in this object's frame
    float depth = 0.3f;
    float zOffset = 0.9f;
    float bevel = 0.08f;

    template <class B>
    static void Describe(B& b) {
        b.Field("source", &CupFill::source)
            .Field("inside", &CupFill::inside)
            .Field("depth", &CupFill::depth)
            .Field("zOffset", &CupFill::zOffset)
            .Field("bevel", &CupFill::bevel);
    }

    void OnCreate() override;
    void Update(float dt) override;

    // The fill the mesh shows now.
    float GetShownFill() const { return _shown; }
    // The inner outline cut at the fill level (fill 0: empty, 1: the whole outline).
    static std::vector<eng::Vec2> ClipBelow(const std::vector<eng::Vec2>& outline, float fill);

private:
    float ReadFill() const;
    void Build(float fill);

    float _shown = -1;
};

}  // namespace game
