/*
 * Holds one shared table of layer names, collision masks and tags, filled from a JSON file. Load
 * parses into a separate table and installs it only if the whole file is valid; otherwise the
 * fallback table replaces whatever was there. After a replacement or a changed pair, the current
 * physics world, if there is one, is notified. Parsing and SetCollides write both directions of a
 * pair, which keeps the matrix symmetric.
 */
#include "engine/physics/Layers.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/content/ContentDir.h"

namespace eng::phys {
namespace {

// Bit b of matrix[a] is set when layers a and b collide. An empty name marks an unused number.
struct Table {
    std::array<std::string, LayerCount> names;
    std::array<LayerMask, LayerCount> matrix;
    std::vector<std::string> tags;
    bool loaded = false;
};

// Created on first use. Until a table is loaded, everything collides, no layer has a name and
// `loaded` is false.
Table& GetTable() {
    static Table table = [] {
        Table t;
        t.matrix.fill(AllLayers);
        return t;
    }();
    return table;
}

// Numbers that game code compares directly.
struct FixedLayer {
    const char* name;
    int number;
};
// Parse rejects a file that lacks one of these names at its number, and the fallback table is
// built from the same list.
constexpr FixedLayer FixedLayers[] = {
    {"Default", 0}, {"Border", 12}, {"SmallBall0", 16}, {"IgnoringBalls", 30}, {"IgnoringBalls2", 31}};

// Counts as loaded, so Loaded() does not tell it from a parsed file; the return value of Load
// does.
Table FallbackTable() {
    Table t;
    t.matrix.fill(AllLayers);
    for (const auto& f : FixedLayers) t.names[static_cast<std::size_t>(f.number)] = f.name;
    t.loaded = true;
    return t;
}

void NotifyMatrixChanged() {
    if (Physics2D* world = Physics2D::Current()) world->OnCollisionMatrixChanged();
}

// Fills `out` from the JSON text; returns an error message or "".
std::string Parse(const std::string& text, Table& out) {
    // The last argument turns exceptions off, so bad syntax comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return "not valid JSON";
    if (!doc.is_object()) return "expected an object at the top";
    out = Table{};
    out.matrix.fill(AllLayers);
    auto layers = doc.find("layers");
    if (layers == doc.end() || !layers->is_object()) return "/layers: expected an object of name -> number";
    for (auto it = layers->begin(); it != layers->end(); ++it) {
        if (!it.value().is_number_integer()) return "/layers/" + it.key() + ": expected an integer";
        int n = it.value().get<int>();
        if (n < 0 || n >= LayerCount) return "/layers/" + it.key() + ": layer number out of 0..31";
        if (it.key().empty()) return "/layers: empty layer name";
        // A filled slot means that two names claim the same number; the message quotes the earlier
        // one.
        auto& slot = out.names[static_cast<std::size_t>(n)];
        if (!slot.empty())
            return "/layers/" + it.key() + ": number " + std::to_string(n) + " already used by \"" + slot +
                   "\"";
        slot = it.key();
    }
    // Checked after all layers are read, since only then is it known that a fixed one is missing.
    for (const auto& f : FixedLayers)
        if (out.names[static_cast<std::size_t>(f.number)] != f.name)
            return std::string("/layers: \"") + f.name + "\" must be layer " + std::to_string(f.number);
    auto find = [&out](const std::string& name) {
        for (int i = 0; i < LayerCount; ++i)
            if (out.names[static_cast<std::size_t>(i)] == name) return i;
        return -1;
    };
    // The key is optional; without it every pair collides.
    if (auto pairs = doc.find("noCollision"); pairs != doc.end()) {
        if (!pairs->is_array()) return "/noCollision: expected an array of [layer, layer] pairs";
        for (std::size_t i = 0; i < pairs->size(); ++i) {
            const auto& p = (*pairs)[i];
            std::string where = "/noCollision/" + std::to_string(i);
            if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string())
                return where + ": expected [layer, layer]";
            int a = find(p[0].get<std::string>()), b = find(p[1].get<std::string>());
            if (a < 0) return where + ": unknown layer \"" + p[0].get<std::string>() + "\"";
            if (b < 0) return where + ": unknown layer \"" + p[1].get<std::string>() + "\"";
            // Clears both directions: for layers 3 and 12, bit 12 of matrix[3] and bit 3 of
            // matrix[12]. Naming one layer twice stops it from colliding with itself.
            out.matrix[static_cast<std::size_t>(a)] &= ~(1u << b);
            out.matrix[static_cast<std::size_t>(b)] &= ~(1u << a);
        }
    }
    // Also optional; tags keep the file's order, and duplicates are not removed.
    if (auto tags = doc.find("tags"); tags != doc.end()) {
        if (!tags->is_array()) return "/tags: expected an array of names";
        for (const auto& t : *tags) {
            if (!t.is_string()) return "/tags: expected an array of names";
            out.tags.push_back(t.get<std::string>());
        }
    }
    out.loaded = true;
    return "";
}

}  // namespace

bool Layers::Load(const std::string& path) {
    std::ifstream in(path);
    std::string error;
    Table parsed;
    if (!in) {
        error = "cannot open the file";
    } else {
        std::stringstream ss;
        ss << in.rdbuf();
        error = Parse(ss.str(), parsed);
    }
    if (!error.empty()) {
        Log::Error("physics layer table " + path + ": " + error +
                   "; using the fixed layers, everything collides");
        // Replaces even a table that loaded well before, so a failed reload does not keep the old
        // names or pairs.
        GetTable() = FallbackTable();
        NotifyMatrixChanged();
        return false;
    }
    // The table is replaced before the notice, so the world finds the new masks when it reacts.
    GetTable() = std::move(parsed);
    NotifyMatrixChanged();
    return true;
}

bool Layers::LoadDefault() {
    return Load((ContentDir::Get() / "physics.json").string());
}

bool Layers::Loaded() {
    return GetTable().loaded;
}

void Layers::ResetToFallback() {
    GetTable() = FallbackTable();
    NotifyMatrixChanged();
}

int Layers::NameToLayer(std::string_view name) {
    const auto& t = GetTable();
    // Unused slots hold empty names, so without this check an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < LayerCount; ++i)
        if (t.names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

// The view points into the table, so copy it if it must survive a later Load or ResetToFallback.
// Unused and out-of-range numbers both give an empty view.
std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= LayerCount) return {};
    return GetTable().names[static_cast<std::size_t>(layer)];
}

// Unknown names are skipped without an error, so a misspelt one only leaves its bit out. "Default"
// and "Border", at 0 and 12, give 1 + 4096 = 4097.
LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask m = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) m |= 1u << l;
    return m;
}

LayerMask Layers::GetMask(std::span<const std::string> names) {
    LayerMask m = 0;
    for (const auto& n : names)
        if (int l = NameToLayer(n); l >= 0) m |= 1u << l;
    return m;
}

// The range check also keeps the shift valid; an invalid layer collides with nothing.
bool Layers::Collides(int a, int b) {
    if (a < 0 || a >= LayerCount || b < 0 || b >= LayerCount) return false;
    return (GetTable().matrix[static_cast<std::size_t>(a)] >> b) & 1u;
}

void Layers::SetCollides(int a, int b, bool collide) {
    if (a < 0 || a >= LayerCount || b < 0 || b >= LayerCount) return;
    // An unchanged pair returns here, which spares the world a needless notice.
    if (Collides(a, b) == collide) return;
    auto& m = GetTable().matrix;
    if (collide) {
        m[static_cast<std::size_t>(a)] |= 1u << b;
        m[static_cast<std::size_t>(b)] |= 1u << a;
    } else {
        m[static_cast<std::size_t>(a)] &= ~(1u << b);
        m[static_cast<std::size_t>(b)] &= ~(1u << a);
    }
    NotifyMatrixChanged();
}

// An out-of-range layer gets an empty mask, in line with Collides returning false.
LayerMask Layers::CollisionMask(int layer) {
    if (layer < 0 || layer >= LayerCount) return 0;
    return GetTable().matrix[static_cast<std::size_t>(layer)];
}

// Refers to the live table, so its contents change with the next load or reset.
const std::vector<std::string>& Layers::Tags() {
    return GetTable().tags;
}

}  // namespace eng::phys
