#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng::gfx {
class MeshRenderer;
}

namespace game {

// Tiles a round mesh's texture by vertex position, scaled with the object's size.
class TiledQuadCircle : public eng::Component {
public:
    float tilesPerUnit = 2;
    eng::Ref<eng::gfx::MeshRenderer> meshFilter;

    template <class B>
    static void Describe(B& b) {
        b.Field("tilesPerUnit", &TiledQuadCircle::tilesPerUnit).Field("meshFilter", &TiledQuadCircle::meshFilter);
    }

    void OnCreate() override;
};

}  // namespace game
