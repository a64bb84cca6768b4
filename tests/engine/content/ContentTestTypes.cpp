/*
 * Registers the test components and assets under the type names that the tests' JSON uses, and
 * holds the shared hook log.
 */
#include "tests/engine/content/ContentTestTypes.h"

#include "engine/content/TypeBuilder.h"

namespace contenttest {

std::vector<std::string>& HookLog() {
    // Built on first call, then shared by every caller.
    static std::vector<std::string> log;
    return log;
}

void RegisterContentTestTypes(eng::TypeRegistry& registry) {
    eng::RegisterType<Probe>(registry, "TestProbe");
    eng::RegisterType<Marker>(registry, "TestMarker");
    eng::RegisterType<CupsAsset>(registry, "TestCups");
    eng::RegisterType<OtherAsset>(registry, "TestOtherAsset");
    eng::RegisterType<AssetUser>(registry, "TestAssetUser");
}

}  // namespace contenttest
