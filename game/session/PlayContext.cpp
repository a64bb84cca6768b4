#include "game/session/PlayContext.h"

namespace game {
namespace {
PlayContext* g_current = nullptr;
}

PlayContext* PlayContext::Current() { return g_current; }

PlayContext::~PlayContext() { StopBeingCurrent(); }

void PlayContext::MakeCurrent() { g_current = this; }

void PlayContext::StopBeingCurrent() {
    if (g_current == this) g_current = nullptr;
}

}  // namespace game
