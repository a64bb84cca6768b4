#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng::phys {

// Bit i stands for layer i.
using LayerMask = std::uint32_t;
inline constexpr LayerMask AllLayers = 0xFFFFFFFFu;
inline constexpr int LayerCount = 32;

// The process-wide table of the 32 named physics layers and which pairs of them collide.
class Layers {
public:
    // Reads the layer table; on a missing or broken file logs an error and falls back to the fixed layers
    // with everything colliding. Returns false on fallback.
    static bool Load(const std::string& path);
    // The table of the content folder.
    static bool LoadDefault();
    static bool Loaded();
    // Fixed layers only, everything collides.
    static void ResetToFallback();

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer.
    static std::string_view LayerToName(int layer);
    // Unknown names are left out.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static LayerMask GetMask(std::span<const std::string> names);

    static bool Collides(int a, int b);
    // Symmetric; existing contacts are re-filtered at once.
    static void SetCollides(int a, int b, bool collide);
    // The layers that layer `layer` collides with.
    static LayerMask CollisionMask(int layer);
    // Layers that ray casts without an explicit mask see.
    static LayerMask DefaultRaycastLayers() { return AllLayers; }

    // Object tags listed with the table.
    static const std::vector<std::string>& Tags();
};

}  // namespace eng::phys
