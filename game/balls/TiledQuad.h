#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng::gfx {
class MeshRenderer;
}

namespace game {

// Repeats a quad's texture tilesPerUnit times per world unit of its local scale.
class TiledQuad : public eng::Component {
public:
    float tilesPerUnit = 2;
    eng::Ref<eng::gfx::MeshRenderer> meshFilter;

    template <class B>
    static void Describe(B& b) {
        b.Field("tilesPerUnit", &TiledQuad::tilesPerUnit).Field("meshFilter", &TiledQuad::meshFilter);
    }

    void OnCreate() override;
    // Sets the local scale to (x, y, 1) and tiles for it.
    void SetLocalScale(float x, float y);

private:
    void ApplyUvs();
};

}  // namespace game
