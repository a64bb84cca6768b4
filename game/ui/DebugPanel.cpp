/*
 * Switches the panel's entity on and off; background taps reach Hide only after Init has run.
 */
#include "game/ui/DebugPanel.h"

#include "engine/core/Entity.h"
#include "game/ui/BackgroundClickHandler.h"

namespace game {

void DebugPanel::Init() {
    if (auto* b = back.Get()) b->onClick = [this] { Hide(); };
}

void DebugPanel::Show() { GetEntity().SetActive(true); }

void DebugPanel::Hide() { GetEntity().SetActive(false); }

}  // namespace game
