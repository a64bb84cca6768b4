/*
 * Keeps a process-wide list of enabled canvases and works out how a root canvas maps onto the
 * screen. OnEnable adds a canvas with a fresh serial, OnDisable and the destructor remove it, and
 * RootsInDrawOrder filters and sorts the list. Scale, rectangle and screen map are computed on
 * each call from the outermost canvas's settings and the current screen size.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/render/Screen.h"

namespace eng::ui {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
std::uint64_t g_serial = 0;

void Unregister(Canvas* c) {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), c), r.end());
}
}  // namespace

Canvas::~Canvas() { Unregister(this); }

void Canvas::OnEnable() {
    // Removing first keeps the list free of duplicates if OnEnable runs twice in a row.
    Unregister(this);
    _enableSerial = ++g_serial;
    Registry().push_back(this);
}

void Canvas::OnDisable() { Unregister(this); }

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match, Vec2 minimumSize) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.f;
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    // Blending logarithms treats doubling and halving as equal and opposite: twice the reference
    // width and half its height at match 0.5 give 1 and -1, so the scale is 1.
    float scale = std::exp2(mathf::Lerp(logW, logH, mathf::Clamp01(match)));
    // Caps the scale so the minimum fits: 1000 pixels across with a minimum of 2000 units allows
    // at most 0.5.
    if (minimumSize.x > 0) scale = std::min(scale, screen.x / minimumSize.x);
    if (minimumSize.y > 0) scale = std::min(scale, screen.y / minimumSize.y);
    return scale;
}

bool Canvas::IsRootCanvas() const {
    for (Entity* e = GetEntity().Parent(); e; e = e->Parent())
        if (e->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (Entity* e = GetEntity().Parent(); e; e = e->Parent())
        if (auto* c = e->GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
    return ScaleFactorFor({static_cast<float>(gfx::Screen::Width()), static_cast<float>(gfx::Screen::Height())},
                          root->referenceResolution, root->matchWidthOrHeight, root->minimumSize);
}

UiRect Canvas::CanvasRect() const {
    const Vec2 size = Vec2{static_cast<float>(gfx::Screen::Width()), static_cast<float>(gfx::Screen::Height())} / ScaleFactor();
    return {size * -0.5f, size * 0.5f};
}

Affine2D Canvas::CanvasToScreen() const {
    const Vec2 screen{static_cast<float>(gfx::Screen::Width()), static_cast<float>(gfx::Screen::Height())};
    // Canvas units are y up; the screen is y down.
    return Affine2D::Translate(screen * 0.5f) * Affine2D::Scale(Vec2{1, -1} * ScaleFactor());
}

std::vector<Canvas*> Canvas::RootsInDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Registry())
        if (c->IsActiveAndEnabled() && !c->PendingDestroy() && c->IsRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->_enableSerial < b->_enableSerial;
    });
    return roots;
}

}  // namespace eng::ui
