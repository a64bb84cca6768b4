/*
 * Computes UI layout on demand; nothing is cached, so each query walks the hierarchy and reads the
 * current fields. Rect and LocalToScreen recurse upwards through ParentFrame until a root canvas
 * or the bare screen ends the chain. RectIn and LocalToParent do the arithmetic for a given parent
 * rectangle, and the setters solve the same equations backwards for the fields that give the
 * wanted result. An element on a root canvas takes its rectangle and map from the canvas instead.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Screen.h"

namespace eng::ui {
namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 ScreenSize() { return {static_cast<float>(gfx::Screen::Width()), static_cast<float>(gfx::Screen::Height())}; }
}  // namespace

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

bool RectTransform::DrivenByCanvas() const {
    auto* canvas = GetComponent<Canvas>();
    return canvas && canvas->IsRootCanvas();
}

RectTransform* RectTransform::ParentRect() const {
    for (Entity* e = GetEntity().Parent(); e; e = e->Parent())
        if (auto* rt = e->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

namespace {
// The UI parent's rectangle and map to the screen: the nearest ancestor with a RectTransform or a root
// canvas; without one, the screen in pixels.
void ParentFrame(const Entity& self, UiRect& rect, Affine2D& toScreen) {
    for (Entity* e = self.Parent(); e; e = e->Parent()) {
        // Checked before the canvas: when one entity has both and the canvas is a root, the
        // RectTransform returns the canvas's values anyway.
        if (auto* rt = e->GetComponent<RectTransform>()) {
            rect = rt->Rect();
            toScreen = rt->LocalToScreen();
            return;
        }
        if (auto* canvas = e->GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) {
            rect = canvas->CanvasRect();
            toScreen = canvas->CanvasToScreen();
            return;
        }
    }
    rect = {{0, 0}, ScreenSize()};
    // Puts the origin at the bottom left with y up: on a screen 600 pixels high, y 0 maps to pixel
    // row 600 and y 600 to row 0.
    toScreen = Affine2D::Translate({0, ScreenSize().y}) * Affine2D::Scale({1, -1});
}
}  // namespace

UiRect RectTransform::ParentLocalRect() const {
    UiRect rect;
    Affine2D m;
    ParentFrame(GetEntity(), rect, m);
    return rect;
}

Affine2D RectTransform::ParentToScreen() const {
    UiRect rect;
    Affine2D m;
    ParentFrame(GetEntity(), rect, m);
    return m;
}

UiRect RectTransform::RectIn(const UiRect& parentRect) const {
    if (DrivenByCanvas()) return GetComponent<Canvas>()->CanvasRect();
    // Anchors 0 to 1 in a parent 800 wide with a sizeDelta of -20 give 780; equal anchors leave
    // just sizeDelta.
    Vec2 size = Mul(anchorMax - anchorMin, parentRect.Size()) + sizeDelta;
    // The pivot is the origin, so a width of 100 with pivot 0.25 runs from -25 to 75.
    return {Mul(size, pivot) * -1.f, Mul(size, Vec2{1, 1} - pivot)};
}

UiRect RectTransform::Rect() const {
    // The empty parent rectangle is never read, as RectIn returns the canvas rectangle first.
    if (DrivenByCanvas()) return RectIn({});
    return RectIn(ParentLocalRect());
}

Affine2D RectTransform::LocalToParent(const UiRect& parentRect) const {
    if (DrivenByCanvas()) return GetComponent<Canvas>()->CanvasToScreen();  // ignores any UI parent
    const Vec2 parentSize = parentRect.Size();
    const Vec2 anchorMinPos = parentRect.min + Mul(anchorMin, parentSize);
    const Vec2 anchorMaxPos = parentRect.min + Mul(anchorMax, parentSize);
    // The pivot fraction also picks the point between the anchors: anchors at 0 and 800 with pivot
    // 0.5 give 400, plus anchoredPosition.
    const Vec2 pivotPos = anchorMinPos + Mul(anchorMaxPos - anchorMinPos, pivot) + anchoredPosition;
    const Transform& t = GetTransform();
    const Vec3 s = t.LocalScale();
    // Applied from right to left: scale, rotate, then move. Moving earlier would scale and turn
    // the offset too, and the pivot would drift.
    return Affine2D::Translate(pivotPos) * Affine2D::Rotate(t.LocalRotation().ZAngle()) * Affine2D::Scale({s.x, s.y});
}

Affine2D RectTransform::LocalToScreen() const {
    if (DrivenByCanvas()) return LocalToParent({});
    return ParentToScreen() * LocalToParent(ParentLocalRect());
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
    const UiRect r = Rect();
    const Affine2D m = LocalToScreen();
    return {m.Apply(r.min), m.Apply({r.min.x, r.max.y}), m.Apply(r.max), m.Apply({r.max.x, r.min.y})};
}

UiRect RectTransform::ScreenRect() const {
    // Under rotation, different corners can be the extremes, and the y flip swaps top and bottom,
    // so all four are compared.
    auto c = ScreenCorners();
    UiRect r{c[0], c[0]};
    for (const Vec2& p : c) {
        r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
        r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
    }
    return r;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    const Affine2D m = LocalToScreen();
    // A scale of 0 has no inverse. The zero map that Inverse returns would send each point to the
    // pivot, which could count as a hit.
    if (std::fabs(m.Determinant()) < 1e-12f) return false;
    return Rect().Contains(m.Inverse().Apply(screen));
}

Vec2 RectTransform::ScreenPosition() const { return LocalToScreen().Apply({0, 0}); }

void RectTransform::SetScreenPosition(Vec2 screen) {
    if (DrivenByCanvas()) return;
    const Affine2D toParent = ParentToScreen().Inverse();
    const Vec2 target = toParent.Apply(screen);
    const Vec2 current = LocalToParent(ParentLocalRect()).Apply({0, 0});
    // Both points are in the parent's units, where anchoredPosition is a plain offset, so adding
    // their difference moves the pivot exactly there.
    anchoredPosition += target - current;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const UiRect parent = ParentLocalRect();
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parent.Width();
    else
        sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parent.Height();
}

void RectTransform::SetAnchorsKeepWorld(Vec2 min, Vec2 max) {
    if (DrivenByCanvas()) return;
    const UiRect parent = ParentLocalRect();
    const Vec2 parentSize = parent.Size();
    // The rectangle in parent units (unscaled, as laid out).
    const UiRect rect = Rect();
    const Vec2 size = rect.Size();
    // Must be read before the anchors change, as LocalToParent and Rect depend on them.
    const Vec2 oldPivotPos = LocalToParent(parent).Apply({0, 0});
    anchorMin = min;
    anchorMax = max;
    const Vec2 anchorMinPos = parent.min + Mul(anchorMin, parentSize);
    const Vec2 anchorMaxPos = parent.min + Mul(anchorMax, parentSize);
    // Going from a point anchor to 0 and 1 in a parent 800 wide, a width of 100 is kept by a
    // sizeDelta of -700.
    sizeDelta = size - (anchorMaxPos - anchorMinPos);
    anchoredPosition = oldPivotPos - (anchorMinPos + Mul(anchorMaxPos - anchorMinPos, pivot));
}

}  // namespace eng::ui
