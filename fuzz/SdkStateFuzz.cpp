// The SDK state file as the SDK reads it at start: any bytes give a state, never a crash.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fuzz/FuzzInput.h"
#include "sdk/LocalSdkState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SilenceLog();
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("lassodrop-fuzz-sdk-state-" + std::to_string(::getpid()) + ".json");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const sdk::LocalSdkState state = sdk::LocalSdkState::Load(file);
    (void)sdk::ConsentStateName(state.consent);
    return 0;
}
