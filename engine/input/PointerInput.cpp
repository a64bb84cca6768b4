/*
 * Queues raw pointer events and turns them into handler calls when the queue is dispatched. A
 * press picks its UI and world targets once and stores them in a held record; later moves and the
 * release look that record up by pointer id and go to the same targets. Handlers may destroy
 * objects or re-enter this system, so calls go through weak references and copies of the record,
 * and the held list is updated before the handlers affected by the change run.
 */
#include "engine/input/PointerInput.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/HookGuard.h"
#include "engine/input/IColliderPointerHandler.h"
#include "engine/input/IPointerHandler.h"
#include "engine/input/UiRaycaster.h"
#include "engine/input/WorldPicker.h"

namespace eng::input {
namespace {

// Nearest entity, from `start` upwards, with an active handler of type H.
template <class H>
Entity* FindHandlerEntity(Entity* start) {
    // An entity whose handlers are all inactive is passed over, so an ancestor can take the press
    // instead.
    for (Entity* e = start; e; e = e->Parent()) {
        std::vector<H*> handlers;
        e->GetComponents(handlers);
        for (H* h : handlers) {
            auto* c = dynamic_cast<Component*>(h);
            if (c && c->IsActiveAndEnabled()) return e;
        }
    }
    return nullptr;
}

// Calls f on every active handler of type H on the entity; handlers that go away meanwhile are skipped.
template <class H, class F>
void ForEachHandler(const Ref<Entity>& target, const char* hook, F&& f) {
    Entity* e = target.Get();
    if (!e || e->PendingDestroy()) return;
    std::vector<H*> handlers;
    e->GetComponents(handlers);
    // The list is complete before the first call, so a handler added during the calls misses this
    // event, and each one is checked again just before its turn.
    std::vector<std::pair<Ref<Component>, H*>> snapshot;
    for (H* h : handlers)
        if (auto* c = dynamic_cast<Component*>(h)) snapshot.emplace_back(Ref<Component>(c), h);
    for (auto& [ref, h] : snapshot)
        if (ref.IsAlive() && ref->IsActiveAndEnabled()) RunHook(*ref.Get(), hook, [&f, h = h] { f(*h); });
}

// One handler answering true is enough; the rest are then not asked.
bool LetsPressThrough(Entity* e) {
    bool through = false;
    ForEachHandler<IPointerHandler>(Ref<Entity>(e), "LetsPressThroughToWorld", [&](IPointerHandler& h) {
        through = through || h.LetsPressThroughToWorld();
    });
    return through;
}

}  // namespace

void PointerInput::Feed(const PointerEvent& event) { _queue.push_back(event); }

void PointerInput::BeginFrame(float) { DispatchQueued(); }

void PointerInput::DispatchQueued() {
    std::vector<PointerEvent> queue;
    // Events fed by a handler land in the emptied member queue and wait for the next dispatch,
    // leaving the loop below undisturbed.
    queue.swap(_queue);
    for (const auto& e : queue) Handle(e);
    // Colliders move under a still finger too.
    for (std::size_t i = 0; i < _held.size(); ++i) CheckWorldOver(_held[i]);
}

// The records stay in the held list, so these pointers still count as held and their lift still
// finds a record to remove.
void PointerInput::BeforeSceneUnload(Scene&) {
    // Pointers held across a scene switch reach nothing in the new scene until they lift.
    for (auto& p : _held) {
        p.uiTarget.Reset();
        p.worldTarget.Reset();
        p.worldOver = false;
    }
}

bool PointerInput::IsPrimaryHeld() const {
    return std::any_of(_held.begin(), _held.end(), [](const Pointer& p) { return p.primary; });
}

PointerInput::Pointer* PointerInput::Find(int id) {
    for (auto& p : _held)
        if (p.data.pointerId == id) return &p;
    return nullptr;
}

void PointerInput::Handle(const PointerEvent& event) {
    const Vec2 position = event.screenPosition;
    // Checked before the phase, so a repeated down from an ignored pointer cannot turn into a
    // press once the other pointer has lifted.
    auto ignored = std::find(_ignored.begin(), _ignored.end(), event.pointerId);
    if (ignored != _ignored.end()) {
        if (event.phase == PointerEvent::Phase::Up || event.phase == PointerEvent::Phase::Cancel)
            _ignored.erase(ignored);
        return;
    }
    switch (event.phase) {
        case PointerEvent::Phase::Down: {
            // A second down without an up: the first one ends without a click.
            for (std::size_t i = 0; i < _held.size(); ++i)
                if (_held[i].data.pointerId == event.pointerId) {
                    Release(i, _held[i].data.position, true);
                    break;
                }
            // Tested after the release above, so with multi-touch off a lone pointer that goes
            // down twice gets its second press instead of being ignored.
            if (!_multiTouch && !_held.empty()) {
                _ignored.push_back(event.pointerId);
                return;
            }
            Press(event.pointerId, position);
            break;
        }
        case PointerEvent::Phase::Move:
            if (Pointer* p = Find(event.pointerId)) Move(*p, position);
            break;
        case PointerEvent::Phase::Up:
        case PointerEvent::Phase::Cancel:
            for (std::size_t i = 0; i < _held.size(); ++i)
                if (_held[i].data.pointerId == event.pointerId) {
                    const bool cancel = event.phase == PointerEvent::Phase::Cancel;
                    // A cancel's own position is not used: the last known one stands in, which
                    // makes the final delta zero.
                    Release(i, cancel ? _held[i].data.position : position, cancel);
                    break;
                }
            break;
    }
}

void PointerInput::Press(int id, Vec2 position) {
    Pointer p;
    p.data.pointerId = id;
    p.data.position = position;
    p.data.pressPosition = position;
    // Decided before the record is added and not passed on: if fingers 1 and 2 go down and 1
    // lifts, 2 does not become primary, nor does a third finger pressed while 2 is held.
    p.primary = _held.empty();
    if (p.primary) _primaryPosition = position;

    Entity* uiHit = _ui ? _ui->RaycastTopmost(position) : nullptr;
    Entity* uiTarget = uiHit ? FindHandlerEntity<IPointerHandler>(uiHit) : nullptr;
    // A UI hit with no handler above it leaves uiTarget null, which makes this false and blocks
    // the world.
    const bool worldGetsPress = !uiHit || (uiTarget && LetsPressThrough(uiTarget));
    p.uiTarget.Reset(uiTarget);

    Entity* worldTarget = nullptr;
    if (worldGetsPress && _world) {
        _picked.clear();
        _world->Pick(position, _picked);
        for (Entity* e : _picked)
            if ((worldTarget = FindHandlerEntity<IColliderPointerHandler>(e))) break;
    }
    p.worldTarget.Reset(worldTarget);
    p.worldOver = worldTarget != nullptr;

    // Stored before the handlers run, so they already see this pointer as held.
    _held.push_back(p);
    const Pointer copy = p;  // handlers may feed or re-enter; keep our own record
    ForEachHandler<IPointerHandler>(copy.uiTarget, "OnPointerDown",
                                    [&](IPointerHandler& h) { h.OnPointerDown(copy.data); });
    ForEachHandler<IColliderPointerHandler>(copy.worldTarget, "OnColliderPointerDown",
                                            [](IColliderPointerHandler& h) { h.OnColliderPointerDown(); });
}

void PointerInput::Move(Pointer& p, Vec2 position) {
    p.data.delta = position - p.data.position;
    p.data.position = position;
    if (p.primary) _primaryPosition = position;
    bool beginDrag = false;
    // Once set, dragging lasts until release. With a threshold of 10, a press at (100,100) moved
    // to (106,108) is exactly 10 away and starts the drag; that same move sends OnBeginDrag and
    // then OnDrag.
    if (!p.data.dragging && Distance(position, p.data.pressPosition) >= _dragThreshold) {
        p.data.dragging = true;
        beginDrag = true;
    }
    const int id = p.data.pointerId;
    // Handlers may change the held list and leave p dangling, so from here on only copies and the
    // id are used.
    const PointerEventData data = p.data;
    const Ref<Entity> target = p.uiTarget;
    if (beginDrag)
        ForEachHandler<IPointerHandler>(target, "OnBeginDrag",
                                        [&](IPointerHandler& h) { h.OnBeginDrag(data); });
    if (data.dragging)
        ForEachHandler<IPointerHandler>(target, "OnDrag", [&](IPointerHandler& h) { h.OnDrag(data); });
    // The handlers may have changed the held list.
    if (Pointer* again = Find(id)) CheckWorldOver(*again);
}

bool PointerInput::IsOverWorldTarget(const Pointer& p) {
    Entity* target = p.worldTarget.Get();
    if (!target || !_world) return false;
    _picked.clear();
    _world->Pick(p.data.position, _picked);
    // A hit on a child's collider counts, since the target may be an ancestor of the entity that
    // was picked.
    return std::any_of(_picked.begin(), _picked.end(),
                       [&](Entity* e) { return e == target || (e && e->IsDescendantOf(*target)); });
}

void PointerInput::CheckWorldOver(Pointer& p) {
    if (!p.worldOver) return;
    if (!p.worldTarget || IsOverWorldTarget(p)) return;
    // Cleared before the call and not set again during this press, so coming back over the
    // collider and leaving again sends no second exit.
    p.worldOver = false;
    const Ref<Entity> target = p.worldTarget;
    ForEachHandler<IColliderPointerHandler>(target, "OnColliderPointerExit",
                                            [](IColliderPointerHandler& h) { h.OnColliderPointerExit(); });
}

void PointerInput::Release(std::size_t index, Vec2 position, bool cancelled) {
    Pointer p = _held[index];
    // Removed before any handler runs, so handlers see the pointer as lifted; the work below uses
    // the copy.
    _held.erase(_held.begin() + static_cast<std::ptrdiff_t>(index));
    p.data.delta = position - p.data.position;
    p.data.position = position;
    if (p.primary) _primaryPosition = position;

    bool click = false;
    if (!cancelled && p.uiTarget && _ui) {
        Entity* hit = _ui->RaycastTopmost(position);
        // Compares handler entities, not the exact hits: pressing one child of a button and
        // releasing over another still clicks.
        click = hit && FindHandlerEntity<IPointerHandler>(hit) == p.uiTarget.Get();
    }
    // Tested afresh, so a pointer that left the collider and returned reports true even though its
    // exit was sent. A cancel reports false.
    const bool stillOver = !cancelled && IsOverWorldTarget(p);

    const PointerEventData data = p.data;
    ForEachHandler<IPointerHandler>(p.uiTarget, "OnPointerUp",
                                    [&](IPointerHandler& h) { h.OnPointerUp(data); });
    if (click)
        ForEachHandler<IPointerHandler>(p.uiTarget, "OnPointerClick",
                                        [&](IPointerHandler& h) { h.OnPointerClick(data); });
    // A cancelled drag ends here too; it only lacks the click.
    if (data.dragging)
        ForEachHandler<IPointerHandler>(p.uiTarget, "OnEndDrag",
                                        [&](IPointerHandler& h) { h.OnEndDrag(data); });
    ForEachHandler<IColliderPointerHandler>(
        p.worldTarget, "OnColliderPointerUp",
        [&](IColliderPointerHandler& h) { h.OnColliderPointerUp(stillOver); });
}

}  // namespace eng::input
