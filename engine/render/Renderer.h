#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"

namespace eng::gfx {

// Base of everything the render system draws: material slots, a per-renderer property block and a
// sorting order. Drawn back to front by depth within the same sorting order (lower orders first).
class Renderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> materials;
    int sortingOrder = 0;
    bool castShadows = true;  // kept for the game; the SDL back end draws no shadows
    PropertyBlock params;     // authored overrides, the initial property block

    template <class B>
    static void Describe(B& b) {
        b.Field("materials", &Renderer::materials)
            .Field("sortingOrder", &Renderer::sortingOrder)
            .Field("castShadows", &Renderer::castShadows)
            .Field("params", &Renderer::params);
    }

    // The shared material of a slot (nullptr when the slot is empty).
    Material* SharedMaterial(int slot = 0) const;
    void SetSharedMaterial(std::shared_ptr<Material> material, int slot = 0);
    // The renderer's own copy of the slot's material, made on first use; the shared one stays clean.
    Material& GetMaterial(int slot = 0);
    int MaterialCount() const { return static_cast<int>(materials.size()); }

    void SetPropertyBlock(const PropertyBlock& block) { params = block; }
    const PropertyBlock& GetPropertyBlock() const { return params; }
    bool HasPropertyBlock() const { return !params.Empty(); }
    void ClearPropertyBlock() { params.Clear(); }

    // World-space point used to sort by depth.
    virtual Vec3 SortPoint() const;

    // Every renderer that is enabled on an active entity.
    static const std::vector<Renderer*>& Visible();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyRequested() override { Unregister(); }
    ~Renderer() override;

private:
    void Unregister();
    std::vector<bool> _ownMaterial;
    std::size_t _index = static_cast<std::size_t>(-1);
};

}  // namespace eng::gfx
