#pragma once
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/FieldTraits.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/TypeRegistry.h"

namespace contenttest {

enum class Side { Left, Center, Right };

// Registers the test types below (the tests' main does it once).
void RegisterContentTestTypes(eng::TypeRegistry& registry);

// Hook calls of every probe, as "Hook:entity name".
std::vector<std::string>& HookLog();

// A component with one field of each kind the loader reads.
struct Probe : eng::Component {
    int count = 1;
    float speed = 0.5f;
    Side side = Side::Center;
    eng::Ref<eng::Entity> target;
    eng::Ref<eng::Component> part;
    std::vector<eng::Ref<eng::Entity>> items;
    eng::Ref<eng::Entity> prefab;

    template <class B>
    static void Describe(B& b) {
        b.Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("side", &Probe::side)
            .Field("target", &Probe::target)
            .Field("part", &Probe::part)
            .Field("items", &Probe::items)
            .Field("prefab", &Probe::prefab);
    }
    void OnCreate() override { Record("OnCreate"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void Record(const char* hook) { HookLog().push_back(std::string(hook) + ":" + GetEntity().Name()); }
};

struct Marker : eng::Component {
    int value = 0;
    template <class B>
    static void Describe(B& b) {
        b.Field("value", &Marker::value);
    }
};

struct CupEntry {
    eng::Ref<Probe> cup;
    template <class B>
    static void Describe(B& b) {
        b.Field("cup", &CupEntry::cup);
    }
};

// A data asset holding references to templates.
struct CupsAsset : eng::Asset {
    std::vector<CupEntry> cups;
    int newCups = 0;
    template <class B>
    static void Describe(B& b) {
        b.Field("cups", &CupsAsset::cups).Field("newCups", &CupsAsset::newCups);
    }
};

struct OtherAsset : eng::Asset {};

// Holds a reference to an asset.
struct AssetUser : eng::Component {
    eng::Ref<CupsAsset> config;
    template <class B>
    static void Describe(B& b) {
        b.Field("config", &AssetUser::config);
    }
};

}  // namespace contenttest

LASSODROP_ENUM_NAMES(contenttest::Side, "Left", "Center", "Right");
