/*
 * Walks the entity trees under the root canvases, to paint them or to find what lies under a
 * point. Both walks hand a Frame down from parent to child, so placement is worked out afresh on
 * each walk. Painting also carries a running alpha, while the raycast goes in the opposite order
 * and ends at the first hit.
 */
#include "engine/ui/UiSystem.h"

#include <vector>

#include "engine/core/Entity.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {
namespace {

// The rect is in the entity's local units; toScreen takes those units to screen pixels.
struct Frame {
    Affine2D toScreen;
    UiRect rect;
};

// Placement of an entity given its UI parent's; entities without a RectTransform pass the parent's on.
Frame Place(const Entity& e, const Frame& parent) {
    if (auto* canvas = e.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
        return {canvas->CanvasToScreen(), canvas->CanvasRect()};
    auto* rt = e.GetComponent<RectTransform>();
    if (!rt) return parent;
    // The entity's own matrix applies first, then the parent's.
    return {parent.toScreen * rt->LocalToParent(parent.rect), rt->RectIn(parent.rect)};
}

// Groups on one entity multiply: two enabled ones at 0.5 give 0.25. Disabled groups count as 1.
float OwnGroupAlpha(const Entity& e) {
    float a = 1;
    std::vector<CanvasGroup*> groups;
    e.GetComponents(groups);
    for (CanvasGroup* g : groups)
        if (g->Enabled()) a *= mathf::Clamp01(g->alpha);
    return a;
}

bool OwnGroupsBlock(const Entity& e) {
    std::vector<CanvasGroup*> groups;
    e.GetComponents(groups);
    for (CanvasGroup* g : groups)
        if (g->Enabled() && !g->blocksRaycasts) return false;
    return true;
}

void DrawTree(UiPainter& painter, Entity& e, const Frame& parent, float parentAlpha) {
    if (!e.ActiveInHierarchy() || e.PendingDestroy()) return;
    const Frame frame = Place(e, parent);
    const float alpha = parentAlpha * OwnGroupAlpha(e);
    // Children can only multiply this further, so a zero hides the whole subtree.
    if (alpha <= 0) return;
    if (e.GetComponent<RectTransform>()) {
        std::vector<Graphic*> graphics;
        e.GetComponents(graphics);
        for (Graphic* g : graphics)
            if (g->IsActiveAndEnabled()) g->Draw(painter, frame.toScreen, frame.rect, alpha);
    }
    // A copy, so the loop's iterators stay valid if drawing changes the list of children.
    const std::vector<Entity*> children = e.GetTransform().Children();
    for (Entity* child : children) DrawTree(painter, *child, frame, alpha);
}

Entity* RaycastTree(Entity& e, const Frame& parent, Vec2 point) {
    if (!e.ActiveInHierarchy() || e.PendingDestroy() || !OwnGroupsBlock(e)) return nullptr;
    const Frame frame = Place(e, parent);
    const auto& children = e.GetTransform().Children();
    // Last sibling first and children before their parent, so the first hit is the one painted
    // last.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Entity* hit = RaycastTree(**it, frame, point)) return hit;
    if (!e.GetComponent<RectTransform>()) return nullptr;
    std::vector<Graphic*> graphics;
    e.GetComponents(graphics);
    for (Graphic* g : graphics) {
        if (!g->raycastTarget || !g->IsActiveAndEnabled()) continue;
        // A flattened entity, such as one scaled to 0 on an axis, has no inverse to test with.
        if (std::fabs(frame.toScreen.Determinant()) < 1e-12f) continue;
        // Moving the point into local space keeps the test exact for rotated rectangles.
        if (frame.rect.Contains(frame.toScreen.Inverse().Apply(point))) return &e;
    }
    return nullptr;
}

// The frame a root canvas's parent would give: the canvas ignores it.
Frame RootFrame() { return {}; }

}  // namespace

UiSystem::~UiSystem() { Detach(); }

void UiSystem::AttachTo(gfx::RenderSystem& render, int overlayOrder) {
    // Attaching again must not leave the earlier overlay behind, as its callback holds this
    // pointer.
    Detach();
    _render = &render;
    _overlay = render.AddOverlay(overlayOrder, [this](SDL_Renderer* r, int w, int h) { Draw(r, w, h); });
}

void UiSystem::Detach() {
    if (_render) _render->RemoveOverlay(_overlay);
    _render = nullptr;
}

Entity* UiSystem::RaycastTopmost(Vec2 screenPosition) {
    auto roots = Canvas::RootsInDrawOrder();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        Entity& canvasEntity = (*it)->GetEntity();
        // Groups above the canvas count too.
        if (canvasEntity.Parent() && !CanvasGroup::GroupsBlockRaycasts(*canvasEntity.Parent())) continue;
        if (Entity* hit = RaycastTree(canvasEntity, RootFrame(), screenPosition)) return hit;
    }
    return nullptr;
}

void UiSystem::Draw(SDL_Renderer* renderer, int width, int height) {
    if (!renderer) return;
    _painter.Begin(renderer, width, height);
    for (Canvas* canvas : Canvas::RootsInDrawOrder()) {
        Entity& e = canvas->GetEntity();
        // Starts at the parent because DrawTree multiplies in the canvas's own groups; starting at
        // the canvas would count them twice.
        const float above = e.Parent() ? CanvasGroup::GroupAlpha(*e.Parent()) : 1.f;
        DrawTree(_painter, e, RootFrame(), above);
    }
    _painter.End();
}

}  // namespace eng::ui
