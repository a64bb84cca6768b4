/*
 * Keeps one static list of the enabled renderers, and the material slots of each. OnEnable appends
 * a renderer; disabling, a destroy request and the destructor take it out through Unregister,
 * which does nothing the second time. Slots hold shared materials until GetMaterial swaps in a
 * private copy, and _ownMaterial records which slots have one.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Entity.h"

namespace eng::gfx {
namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}
}  // namespace

Material* Renderer::SharedMaterial(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(materials.size())) return nullptr;
    return materials[static_cast<std::size_t>(slot)].get();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material, int slot) {
    if (slot < 0) return;
    auto s = static_cast<std::size_t>(slot);
    if (materials.size() <= s) materials.resize(s + 1);
    if (_ownMaterial.size() <= s) _ownMaterial.resize(s + 1, false);
    materials[s] = std::move(material);
    // The slot counts as shared again, so the next GetMaterial copies the new material instead of
    // changing it for its other users.
    _ownMaterial[s] = false;
}

Material& Renderer::GetMaterial(int slot) {
    auto s = static_cast<std::size_t>(std::max(slot, 0));
    if (materials.size() <= s) materials.resize(s + 1);
    if (_ownMaterial.size() <= s) _ownMaterial.resize(s + 1, false);
    if (!_ownMaterial[s]) {
        materials[s] = materials[s] ? materials[s]->Instance() : std::make_shared<Material>();
        _ownMaterial[s] = true;
    }
    return *materials[s];
}

Vec3 Renderer::SortPoint() const { return GetTransform().Position(); }

const std::vector<Renderer*>& Renderer::Visible() { return Registry(); }

void Renderer::OnEnable() {
    if (_index != static_cast<std::size_t>(-1)) return;
    auto& r = Registry();
    _index = r.size();
    r.push_back(this);
}

void Renderer::OnDisable() { Unregister(); }

Renderer::~Renderer() { Unregister(); }

void Renderer::Unregister() {
    if (_index == static_cast<std::size_t>(-1)) return;
    auto& r = Registry();
    // Keep creation order for renderers drawn at equal depth: erase, do not swap.
    r.erase(r.begin() + static_cast<std::ptrdiff_t>(_index));
    // _index must equal the position in the list: removing entry 1 of 4 moves entries 2 and 3 down
    // to 1 and 2.
    for (std::size_t i = _index; i < r.size(); ++i) r[i]->_index = i;
    _index = static_cast<std::size_t>(-1);
}

}  // namespace eng::gfx
