/*
 * Combines canvas group settings from an entity up through its ancestors. ForEachActiveGroup
 * visits each enabled group on that path, and the queries multiply the alphas or require every
 * flag to be true. With no groups the results are 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Entity.h"

namespace eng::ui {
namespace {
template <class F>
void ForEachActiveGroup(const Entity& entity, F&& f) {
    for (const Entity* e = &entity; e; e = e->Parent()) {
        std::vector<CanvasGroup*> groups;
        e->GetComponents(groups);
        for (CanvasGroup* g : groups)
            if (g->Enabled()) f(*g);
    }
}
}  // namespace

float CanvasGroup::GroupAlpha(const Entity& entity) {
    float a = 1;
    // Two nested groups at 0.5 give 0.25; clamping keeps one group from brightening another.
    ForEachActiveGroup(entity, [&](const CanvasGroup& g) { a *= mathf::Clamp01(g.alpha); });
    return a;
}

bool CanvasGroup::GroupsInteractable(const Entity& entity) {
    bool ok = true;
    ForEachActiveGroup(entity, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::GroupsBlockRaycasts(const Entity& entity) {
    bool ok = true;
    ForEachActiveGroup(entity, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace eng::ui
