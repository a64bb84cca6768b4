#include "tests/engine/content/ContentTestTypes.h"

#include "engine/content/TypeBuilder.h"

namespace contenttest {

std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

}  // namespace contenttest

LASSODROP_REGISTER_TYPE(contenttest::Probe, "TestProbe");
LASSODROP_REGISTER_TYPE(contenttest::Marker, "TestMarker");
LASSODROP_REGISTER_TYPE(contenttest::CupsAsset, "TestCups");
LASSODROP_REGISTER_TYPE(contenttest::OtherAsset, "TestOtherAsset");
LASSODROP_REGISTER_TYPE(contenttest::AssetUser, "TestAssetUser");
