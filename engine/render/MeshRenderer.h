#pragma once
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace eng::gfx {

// Draws a mesh with its transform. Material slot i draws submesh i (the last submesh for extra slots).
class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;  // shared between copies until GetMesh() is called
    bool doubleSided = false;    // draw back faces too

    template <class B>
    static void Describe(B& b) {
        Renderer::Describe(b);
        b.Field("mesh", &MeshRenderer::mesh).Field("doubleSided", &MeshRenderer::doubleSided);
    }

    Mesh* SharedMesh() const { return mesh.get(); }
    void SetSharedMesh(std::shared_ptr<Mesh> m) {
        mesh = std::move(m);
        _ownMesh = false;
    }
    // This renderer's own mesh, copied from the shared one on first use; rebuild it in place.
    Mesh& GetMesh();

    Vec3 SortPoint() const override;

private:
    bool _ownMesh = false;
};

}  // namespace eng::gfx
