#pragma once
#include "engine/core/Component.h"

namespace eng {
class Entity;
}

namespace eng::ui {

// Settings for a UI subtree: alpha multiplies into everything below; interactable false disables the
// buttons below; blocksRaycasts false makes the subtree invisible to pointer raycasts.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    template <class B>
    static void Describe(B& b) {
        b.Field("alpha", &CanvasGroup::alpha)
            .Field("interactable", &CanvasGroup::interactable)
            .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    }

    // Over the active groups on the entity and its ancestors.
    static float GroupAlpha(const Entity& entity);
    static bool GroupsInteractable(const Entity& entity);
    static bool GroupsBlockRaycasts(const Entity& entity);
};

}  // namespace eng::ui
