#pragma once

namespace game {

class CupsConfiguration;

// Loads the authored cup sets.
class ConfigurationProvider {
public:
    static constexpr const char* CupsConfigPath = "Configuration/Cups";
    static constexpr const char* CupsNewConfigPath = "Configuration/NewCups";

    // The second set when `isNew`; nothing (with an error logged by the loader) when the file is missing or broken.
    static const CupsConfiguration* ObtainCupsConfig(bool isNew);
};

}  // namespace game
