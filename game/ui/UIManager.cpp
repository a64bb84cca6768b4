#include "game/ui/UIManager.h"

#include "engine/content/TypeBuilder.h"

namespace game {

LASSODROP_REGISTER_TYPE(game::UIManager, "UIManager");

void UIManager::ShowFailPanel() {
    _failPanelShown = true;
    OnFailPanelShown.Invoke();
}

}  // namespace game
