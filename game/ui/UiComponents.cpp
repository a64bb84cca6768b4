/*
 * Ties the UI classes to the names under which content refers to them, in one function that fills
 * the registry it is given. Registration only makes the types known; no component is created here.
 */
#include "game/ui/UiComponents.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"
#include "engine/render/Animator.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/HapticService.h"
#include "game/services/SoundsManager.h"
#include "game/ui/AnimationEventReceiver.h"
#include "game/ui/BackgroundClickHandler.h"
#include "game/ui/BaseScreen.h"
#include "game/ui/ButtonWithPressedContentOffset.h"
#include "game/ui/ChromaKey.h"
#include "game/ui/CommonAnimationEventsHolder.h"
#include "game/ui/FailPanel.h"
#include "game/ui/LevelNumAndStartHolder.h"
#include "game/ui/LocalizedText.h"
#include "game/ui/PlatformIconSelector.h"
#include "game/ui/RewardedButtonHandler.h"
#include "game/ui/RewardedIconGroup.h"
#include "game/ui/SafeAreaSideField.h"
#include "game/ui/StarCounter.h"
#include "game/ui/StarManager.h"
#include "game/ui/StarPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPanelCallbacks.h"
#include "game/ui/UISafeAreaNotchCalculator.h"
#include "game/ui/UISafeAreaPanel.h"
#include "game/ui/WinPanel.h"

namespace game {

// The string, not the C++ name, is the key, so renaming a class must leave its string alone or
// content that uses the old name no longer matches. The list is in alphabetical order of the
// strings, which makes a missing entry easy to spot.
void RegisterUiComponents(eng::TypeRegistry& registry) {
    eng::RegisterType<game::AnimationEventReceiver>(registry, "AnimationEventReceiver");
    eng::RegisterType<game::BackgroundClickHandler>(registry, "BackgroundClickHandler");
    eng::RegisterType<game::BaseScreen>(registry, "BaseScreen");
    eng::RegisterType<game::ButtonWithPressedContentOffset>(registry, "ButtonWithPressedContentOffset");
    eng::RegisterType<game::ChromaKey>(registry, "ChromaKey");
    eng::RegisterType<game::CommonAnimationEventsHolder>(registry, "CommonAnimationEventsHolder");
    eng::RegisterType<game::FailPanel>(registry, "FailPanel");
    eng::RegisterType<game::LevelNumAndStartHolder>(registry, "LevelNumAndStartHolder");
    eng::RegisterType<game::LocalizedRichText>(registry, "LocalizedRichText");
    eng::RegisterType<game::LocalizedText>(registry, "LocalizedText");
    eng::RegisterType<game::PlatformIconSelector>(registry, "PlatformIconSelector");
    eng::RegisterType<game::RewardedButtonHandler>(registry, "RewardedButtonHandler");
    eng::RegisterType<game::RewardedIconGroup>(registry, "RewardedIconGroup");
    eng::RegisterType<game::StarCounter>(registry, "StarCounter");
    eng::RegisterType<game::StarManager>(registry, "StarManager");
    eng::RegisterType<game::StarPanel>(registry, "StarPanel");
    eng::RegisterType<game::UIManager>(registry, "UIManager");
    eng::RegisterType<game::UIPanelCallbacks>(registry, "UIPanelCallbacks");
    // The namespace is not part of the name: these two types share one flat set of names with
    // those of game, so a new entry must differ from both groups.
    eng::RegisterType<wrenfield::tools::ui::UISafeAreaNotchCalculator>(registry, "UISafeAreaNotchCalculator");
    // Field names are separate from member names too: this type describes its _calculators member
    // as "calculators".
    eng::RegisterType<wrenfield::tools::ui::UISafeAreaPanel>(registry, "UISafeAreaPanel");
    eng::RegisterType<game::WinPanel>(registry, "WinPanel");
}

}  // namespace game
