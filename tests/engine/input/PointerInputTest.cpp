/*
 * Checks how pointer events reach UI handlers and colliders in the world. Tests feed events, which
 * wait until a frame runs; the input system then finds the target through a fake raycaster and a
 * fake picker and calls its handlers. These write to one shared log, so comparing it checks the
 * order of calls across objects as well as the calls themselves. A press settles who gets the rest
 * of that pointer's events, and most tests probe what may happen between press and release.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/input/IColliderPointerHandler.h"
#include "engine/input/IPointerHandler.h"
#include "engine/input/PointerInput.h"
#include "engine/input/UiRaycaster.h"
#include "engine/input/WorldPicker.h"
#include "engine/ui/UiRect.h"

using namespace eng;
using namespace eng::input;
using eng::ui::UiRect;

namespace {

using Log = std::vector<std::string>;

// Writes the entity's name, the event and the x position cut to a whole number, as in "left down
// 100". The log must be set before the first event arrives, since Note does not test the pointer.
struct Surface : Component, IPointerHandler {
    Log* log = nullptr;
    bool shareWithWorld = false;
    void Note(const char* what, const PointerEventData& d) {
        log->push_back(GetEntity().Name() + " " + what + " " + std::to_string(static_cast<int>(d.position.x)));
    }
    void OnPointerDown(const PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(const PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(const PointerEventData& d) override { Note("click", d); }
    void OnBeginDrag(const PointerEventData& d) override { Note("begin", d); }
    void OnDrag(const PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(const PointerEventData& d) override { Note("end", d); }
    bool LetsPressThroughToWorld() const override { return shareWithWorld; }
};

// These hooks carry no position, so the log has only the name and, for a release, whether the
// pointer was still over the collider.
struct WorldButton : Component, IColliderPointerHandler {
    Log* log = nullptr;
    void OnColliderPointerDown() override { log->push_back(GetEntity().Name() + " press"); }
    void OnColliderPointerExit() override { log->push_back(GetEntity().Name() + " exit"); }
    void OnColliderPointerUp(bool over) override {
        log->push_back(GetEntity().Name() + (over ? " release over" : " release away"));
    }
};

// Rectangles in screen space, topmost first.
struct FakeUi : UiRaycaster {
    std::vector<std::pair<UiRect, Entity*>> targets;
    // The first match wins, so the order of the list is the stacking order: a target added later
    // lies below the earlier ones.
    Entity* RaycastTopmost(Vec2 p) override {
        for (auto& [r, e] : targets)
            if (r.Contains(p)) return e;
        return nullptr;
    }
};

struct FakeWorld : WorldPicker {
    std::vector<std::pair<UiRect, Entity*>> colliders;
    // Adds every collider under the point, in list order, and leaves the choice among them to the
    // input system.
    void Pick(Vec2 p, std::vector<Entity*>& out) override {
        for (auto& [r, e] : colliders)
            if (r.Contains(p)) out.push_back(e);
    }
};

class PointerInputTest : public ::testing::Test {
protected:
    // The system must be added to the engine, or Frame would not run it, and it needs both fakes
    // before it can find a target.
    PointerInputTest() {
        engine.AddSystem(input);
        input.SetUiRaycaster(&fakeUi);
        input.SetWorldPicker(&fakeWorld);
    }
    Surface& AddSurface(const char* name, UiRect screenRect, Entity* parent = nullptr) {
        Entity& e = engine.ActiveScene().CreateEntity(name, parent);
        auto& s = e.AddComponent<Surface>();
        s.log = &log;
        // The fake alone decides where the entity is hit. Its parent has no effect on the
        // rectangle.
        fakeUi.targets.emplace_back(screenRect, &e);
        return s;
    }
    WorldButton& AddButton(const char* name, UiRect screenRect) {
        Entity& e = engine.ActiveScene().CreateEntity(name);
        auto& b = e.AddComponent<WorldButton>();
        b.log = &log;
        fakeWorld.colliders.emplace_back(screenRect, &e);
        return b;
    }
    // Only queues the event; the handlers hear of it in the next Frame, so several events can be
    // fed for one frame.
    void Send(PointerEvent::Phase phase, float x, float y, int id = 0) { input.Feed({phase, id, {x, y}}); }
    void Down(float x, float y, int id = 0) { Send(PointerEvent::Phase::Down, x, y, id); }
    void Move(float x, float y, int id = 0) { Send(PointerEvent::Phase::Move, x, y, id); }
    void Up(float x, float y, int id = 0) { Send(PointerEvent::Phase::Up, x, y, id); }
    void Frame() { engine.Frame(1.f / 60.f); }

    Engine engine;
    // Declared after the engine and so destroyed before it, which is allowed: a system that goes
    // first leaves its engine.
    PointerInput input;
    FakeUi fakeUi;
    FakeWorld fakeWorld;
    Log log;
};

const UiRect LeftHalf{{0, 0}, {540, 2340}};
const UiRect RightHalf{{540, 0}, {1080, 2340}};

}  // namespace

TEST_F(PointerInputTest, DragAndUpStayWithThePressTargetOutsideIt) {
    AddSurface("left", LeftHalf);
    AddSurface("right", RightHalf);
    Down(100, 500);
    Move(300, 500);
    Move(900, 500);  // over the right surface now
    Up(950, 500);
    EXPECT_TRUE(log.empty()) << "nothing happens before the frame starts";
    Frame();
    // The move to 300 gives both the begin and the first drag. From 900 on the pointer is over the
    // right surface, which hears nothing, and the release there brings no click.
    EXPECT_EQ(log, (Log{"left down 100", "left begin 300", "left drag 300", "left drag 900", "left up 950",
                        "left end 950"}));
}

TEST_F(PointerInputTest, ClickNeedsTheUpOverThePressTargetAndComesBeforeEndDrag) {
    AddSurface("left", LeftHalf);
    Down(100, 500);
    // Moves 100 px and so starts a drag, but that does not cost the click: only the place of the
    // release counts.
    Move(200, 500);
    Up(200, 500);
    Frame();
    EXPECT_EQ(log, (Log{"left down 100", "left begin 200", "left drag 200", "left up 200", "left click 200",
                        "left end 200"}));
}

TEST_F(PointerInputTest, DragWaitsForTheThresholdAndCarriesDeltas) {
    struct DeltaProbe : Component, IPointerHandler {
        std::vector<Vec2> deltas;
        void OnDrag(const PointerEventData& d) override { deltas.push_back(d.delta); }
    };
    Entity& e = engine.ActiveScene().CreateEntity("probe");
    auto& probe = e.AddComponent<DeltaProbe>();
    fakeUi.targets.emplace_back(LeftHalf, &e);
    Down(100, 100);
    Move(104, 103);  // 5 px: below the threshold
    Frame();
    EXPECT_TRUE(probe.deltas.empty());
    Move(110, 111);
    Move(120, 111);
    Frame();
    ASSERT_EQ(probe.deltas.size(), 2u);
    // Measured from the last move, though that one was too short to start a drag: (110, 111) -
    // (104, 103) = (6, 8), not the (10, 11) since the press.
    EXPECT_EQ(probe.deltas[0], (Vec2{6, 8}));
    EXPECT_EQ(probe.deltas[1], (Vec2{10, 0}));
}

TEST_F(PointerInputTest, PressGoesToTheNearestAncestorWithAHandler) {
    Surface& panel = AddSurface("panel", LeftHalf);
    // Takes the panel's own rectangle away, so that only the label, which has no handler, can be
    // hit and the press has to climb to the parent.
    fakeUi.targets.clear();
    Entity& label = engine.ActiveScene().CreateEntity("label", &panel.GetEntity());
    fakeUi.targets.emplace_back(LeftHalf, &label);
    Down(10, 10);
    Up(10, 10);
    Frame();
    EXPECT_EQ(log, (Log{"panel down 10", "panel up 10", "panel click 10"}));
}

TEST_F(PointerInputTest, RaycastTargetWithoutHandlerBlocksUiAndWorldBelow) {
    // The surface would share the press with the world, so an empty log shows that the overlay
    // stopped it before the surface was asked.
    AddSurface("surface", LeftHalf).shareWithWorld = true;
    AddButton("button", {{0, 0}, {200, 200}});
    Entity& overlay = engine.ActiveScene().CreateEntity("overlay");
    // Put at the front of the list to be topmost.
    fakeUi.targets.insert(fakeUi.targets.begin(), {UiRect{{0, 0}, {1080, 2340}}, &overlay});
    Down(100, 100);
    Up(100, 100);
    Frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerInputTest, DrawingSurfaceSharesThePressWithWorldButtons) {
    AddSurface("surface", LeftHalf).shareWithWorld = true;
    AddButton("button", {{0, 0}, {200, 200}});
    Down(100, 100);
    // The position changes in the release itself, with no move before it, so no drag appears in
    // the log. (150, 150) is still inside the button, hence "release over".
    Up(150, 150);
    Frame();
    EXPECT_EQ(log, (Log{"surface down 100", "button press", "surface up 150", "surface click 150",
                        "button release over"}));
}

TEST_F(PointerInputTest, OtherUiTargetsKeepPressesFromTheWorld) {
    // Leaves shareWithWorld at false, the one difference from the test above that matters here.
    AddSurface("hudButton", LeftHalf);
    AddButton("button", {{0, 0}, {200, 200}});
    Down(100, 100);
    Up(100, 100);
    Frame();
    EXPECT_EQ(log, (Log{"hudButton down 100", "hudButton up 100", "hudButton click 100"}));
}

TEST_F(PointerInputTest, WorldButtonSeesLeavingOnceAndReleaseAway) {
    AddButton("button", {{0, 0}, {200, 200}});
    AddButton("other", {{300, 0}, {500, 200}});
    Down(100, 100);
    Move(150, 100);
    Move(400, 100);  // over another collider: it gets nothing
    // Still outside the button: the exit must not be reported a second time.
    Move(450, 100);
    Up(400, 100);
    Frame();
    EXPECT_EQ(log, (Log{"button press", "button exit", "button release away"}));
}

TEST_F(PointerInputTest, WorldButtonNoticesItMovedAwayFromAStillFinger) {
    AddButton("button", {{0, 0}, {200, 200}});
    Down(100, 100);
    Frame();
    // No event is fed for this change, so the exit can only come from a check the system makes in
    // the frame. The second Frame shows that it is reported once.
    fakeWorld.colliders[0].first = {{600, 0}, {800, 200}};  // the collider turned away
    Frame();
    Frame();
    Up(100, 100);
    Frame();
    EXPECT_EQ(log, (Log{"button press", "button exit", "button release away"}));
}

TEST_F(PointerInputTest, MultiTouchOffIgnoresASecondFingerForItsWholeLife) {
    AddSurface("left", LeftHalf);
    AddSurface("right", RightHalf);
    input.SetMultiTouch(false);
    // Without multi-touch, a finger that lands while another is held is ignored until it lifts.
    Down(100, 100, 1);
    Down(700, 100, 2);
    Move(800, 100, 2);
    Up(800, 100, 2);
    Frame();
    EXPECT_EQ(log, (Log{"left down 100"}));
    EXPECT_TRUE(input.IsPrimaryHeld());
    EXPECT_EQ(input.HeldCount(), 1);

    Down(700, 100, 3);  // held while the first lifts
    // The order counts: finger 3 landed before finger 1 lifted, so it stays ignored and does not
    // become the primary one, even though it is now the only finger down.
    Up(100, 100, 1);
    Move(720, 100, 3);
    Frame();
    EXPECT_FALSE(input.IsPrimaryHeld());
    EXPECT_EQ(log.back(), "left click 100");
    // Has to come before the next press, or finger 4 would not be alone on the screen.
    Up(720, 100, 3);
    Down(900, 100, 4);  // a new single touch works again
    Frame();
    EXPECT_EQ(log.back(), "right down 900");
    EXPECT_TRUE(input.IsPrimaryHeld());
}

TEST_F(PointerInputTest, MultiTouchOnGivesEachFingerItsOwnTarget) {
    AddSurface("left", LeftHalf);
    AddSurface("right", RightHalf);
    Down(100, 100, 1);
    Down(700, 100, 2);
    Up(710, 100, 2);
    Frame();
    EXPECT_EQ(log, (Log{"left down 100", "right down 700", "right up 710", "right click 710"}));
    EXPECT_TRUE(input.IsPrimaryHeld());
    // The second finger's press and release at 700 and 710 leave the primary position with the
    // first.
    EXPECT_EQ(input.PrimaryPosition(), (Vec2{100, 100}));
}

TEST_F(PointerInputTest, PrimaryPositionIsKeptAfterRelease) {
    // There is no target at all here: holding and position are tracked even when nothing is hit.
    Down(10, 40);
    Move(20, 40);
    Frame();
    EXPECT_TRUE(input.IsPrimaryHeld());
    EXPECT_EQ(input.PrimaryPosition(), (Vec2{20, 40}));
    Up(30, 2340);
    Frame();
    EXPECT_FALSE(input.IsPrimaryHeld());
    EXPECT_EQ(input.PrimaryPosition(), (Vec2{30, 2340}));
}

// The up handler switches its own entity off. By the usual order a click and an end of drag would
// follow at 200, so the target has to be looked at again after each call.
TEST_F(PointerInputTest, TargetHiddenInItsUpHandlerGetsNoClick) {
    struct HidesOnUp : Surface {
        void OnPointerUp(const PointerEventData& d) override {
            Surface::OnPointerUp(d);
            GetEntity().SetActive(false);
        }
    };
    Entity& e = engine.ActiveScene().CreateEntity("lasso");
    e.AddComponent<HidesOnUp>().log = &log;
    fakeUi.targets.emplace_back(LeftHalf, &e);
    Down(100, 100);
    Move(200, 100);
    Up(200, 100);
    Frame();
    EXPECT_EQ(log, (Log{"lasso down 100", "lasso begin 200", "lasso drag 200", "lasso up 200"}));
}

TEST_F(PointerInputTest, CancelEndsWithoutAClickAndDestroyedTargetsAreSkipped) {
    Surface& s = AddSurface("left", LeftHalf);
    Down(100, 100);
    // The event carries no position of its own, yet the log shows "up 100": a cancel uses the last
    // known position.
    input.Feed({PointerEvent::Phase::Cancel, 0, {}});
    Frame();
    EXPECT_EQ(log, (Log{"left down 100", "left up 100"}));

    log.clear();
    Down(100, 100);
    Frame();
    engine.ActiveScene().Destroy(s.GetEntity());
    // Destruction is completed at the end of this frame, so the move and release below come for a
    // target that is gone.
    Frame();
    Move(300, 100);
    Up(300, 100);
    Frame();
    EXPECT_EQ(log, (Log{"left down 100"}));
    // The release still has to be counted, or the finger would seem held for good.
    EXPECT_EQ(input.HeldCount(), 0);
}

TEST_F(PointerInputTest, AHandlerThatThrowsIsDisabledAndTheOthersStillHearThePointer) {
    // (The failure's log line is the frame loop's, shown by the hook failure tests.)
    struct Broken : Component, IPointerHandler {
        void OnPointerDown(const PointerEventData&) override { throw std::runtime_error("no target"); }
    };
    Surface& left = AddSurface("left", LeftHalf);
    // On the same entity as the surface, so one press has two handlers and the failure of one must
    // not take the press from the other.
    auto& broken = left.GetEntity().AddComponent<Broken>();
    Down(100, 500);
    Up(100, 500);
    Frame();
    EXPECT_FALSE(broken.Enabled());
    EXPECT_EQ(log, (Log{"left down 100", "left up 100", "left click 100"}));
}
