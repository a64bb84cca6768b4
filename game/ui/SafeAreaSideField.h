/*
 * Teaches the engine's field loading to read ESafeAreaSide by specializing FieldTraits. Read takes
 * an integer as it stands and wraps a lone name in a list, so both name forms share one loop over
 * ReadName. The output is written only on success; a failed read reports an error and keeps the
 * previous value.
 */
#pragma once
// Reading an authored side set: flag bits as an integer, or one name or a list of names
// ("TOP", "BOTTOM", "LEFT", "RIGHT", "ALL", "NONE").
#include <string>

#include "engine/content/FieldTraits.h"
#include "engine/content/LoadContext.h"
#include "game/ui/ESafeAreaSide.h"

template <>
struct eng::FieldTraits<wrenfield::tools::ui::ESafeAreaSide, void> {
    using Side = wrenfield::tools::ui::ESafeAreaSide;
    // Adds the side's bits to those already collected. The match is exact, so "top" is unknown,
    // and a failed match leaves bits as they were.
    static bool ReadName(const std::string& name, int& bits) {
        static constexpr std::pair<const char*, Side> names[] = {{"NONE", Side::NONE},     {"TOP", Side::TOP},
                                                                 {"BOTTOM", Side::BOTTOM}, {"LEFT", Side::LEFT},
                                                                 {"RIGHT", Side::RIGHT},   {"ALL", Side::ALL}};
        for (const auto& [n, side] : names)
            if (name == n) {
                bits |= static_cast<int>(side);
                return true;
            }
        return false;
    }
    static void Read(const nlohmann::json& v, Side& out, LoadContext& ctx) {
        int bits = 0;
        if (v.is_number_integer()) {
            out = static_cast<Side>(v.get<int>());
            return;
        }
        // "LEFT" becomes ["LEFT"], while an object or a fraction stays as it is and fails the
        // array test. An empty list passes and gives 0.
        const nlohmann::json list = v.is_string() ? nlohmann::json::array({v}) : v;
        if (!list.is_array()) {
            ctx.Error("expected side names");
            return;
        }
        for (const auto& item : list) {
            if (!item.is_string() || !ReadName(item.get<std::string>(), bits)) {
                ctx.Error("unknown side " + item.dump());
                return;
            }
        }
        out = static_cast<Side>(bits);
    }
    // A side set refers to no other object, so cloning has nothing to redirect.
    static void Remap(Side&, const CloneMap&) {}
};
