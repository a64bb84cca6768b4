// The replay reader on any text: a replay either is refused with a reason or keeps every bound.
#include <cstdlib>

#include "engine/app/ReplayLog.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SilenceLog();
    eng::app::ReplayLog log;
    std::string error;
    if (!eng::app::ReplayLog::FromJson(fuzz::Text(data, size), log, error)) return 0;
    using eng::app::ReplayLog;
    if (log.screenWidth < 1 || log.screenWidth > ReplayLog::MaxScreenSide || log.screenHeight < 1 ||
        log.screenHeight > ReplayLog::MaxScreenSide || log.LastFrame() > ReplayLog::MaxFrame ||
        log.EventCount() > ReplayLog::MaxEvents)
        std::abort();
    for (const auto& frame : log.frames)
        for (const auto& e : frame.events)
            if (!(e.screenPosition.x >= 0 && e.screenPosition.x <= log.screenWidth && e.screenPosition.y >= 0 &&
                  e.screenPosition.y <= log.screenHeight))
                std::abort();
    // What is read back must write out and read again the same.
    ReplayLog again;
    if (!ReplayLog::FromJson(log.ToJson(), again, error) || again.EventCount() != log.EventCount()) std::abort();
    return 0;
}
