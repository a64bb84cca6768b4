#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace game {

// Builds a cup's cartoon face into the object's SkinnedMesh when created: two eyes and a smile
// (submesh 0) and two cheeks (submesh 1), with the blend shapes the cup animates:
// 0 happy (big smile), 1 blink, 2 eye bounce, 3 eyes vertical (50 = level), 4 eyes towards +x,
// 5 eyes towards -x.
class CupFace : public eng::Component {
public:
    float eyeSpacing = 0.85f;        // half distance between the eyes
    eng::Vec2 eyeSize{0.3f, 0.4f};   // radii
    float eyeY = 0.35f;
    eng::Vec2 lookRange{0.28f, 0.2f};
    float mouthWidth = 0.9f;
    float mouthY = -0.45f;
    float lineHalfWidth = 0.09f;

    template <class B>
    static void Describe(B& b) {
        b.Field("eyeSpacing", &CupFace::eyeSpacing)
            .Field("eyeSize", &CupFace::eyeSize)
            .Field("eyeY", &CupFace::eyeY)
            .Field("lookRange", &CupFace::lookRange)
            .Field("mouthWidth", &CupFace::mouthWidth)
            .Field("mouthY", &CupFace::mouthY)
            .Field("lineHalfWidth", &CupFace::lineHalfWidth);
    }

    void OnCreate() override;
    void BuildInto(eng::gfx::Mesh& mesh) const;
};

}  // namespace game
