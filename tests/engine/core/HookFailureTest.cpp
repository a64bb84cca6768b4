// A component hook that throws is logged with its type and entity and disables that component; the
// frame, the other components and the process go on.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace {

// Throws from the one hook whose name is in throwIn. The counters go up before Fail is called, so
// a count includes the failing call: 1 means called once and not again.
struct Faulty : eng::Component {
    const char* throwIn = "";
    int updates = 0, steps = 0, contacts = 0;
    void Start() override { Fail("Start"); }
    void PhysicsStep(float) override {
        ++steps;
        Fail("PhysicsStep");
    }
    void Update(float) override {
        ++updates;
        Fail("Update");
    }
    void OnContactEnter(const eng::phys::Collision&) override {
        ++contacts;
        Fail("OnContactEnter");
    }
    // Compares the text and not the pointers, so throwIn may be set from a different literal than
    // the one the hook passes.
    void Fail(const char* hook) const {
        if (std::string_view(hook) == throwIn) throw std::runtime_error("broken wiring");
    }
};

struct Counter : eng::Component {
    int updates = 0;
    void Update(float) override { ++updates; }
};

class HookFailure : public eng::phys::test::PhysicsScene {
protected:
    void SetUp() override {
        // SetUp runs before every test but the registry is global, so a function-local static
        // registers the type once per process. The comma expression only gives the initializer a
        // value. The name given here is the one the expected log lines contain.
        static const bool registered = (eng::RegisterType<Faulty>(eng::TypeRegistry::Global(), "HookTestFaulty"), true);
        (void)registered;
    }
};

TEST_F(HookFailure, TheThrowingComponentIsLoggedAndDisabledAndTheRestRunsOn) {
    for (const char* hook : {"Start", "PhysicsStep", "Update"}) {
        eng::LogCapture log;
        eng::Entity& e = GetScene().CreateEntity(std::string("Broken") + hook);
        auto& faulty = e.AddComponent<Faulty>();
        faulty.throwIn = hook;
        auto& counter = e.AddComponent<Counter>();
        engine.Advance(3);
        EXPECT_FALSE(faulty.Enabled()) << hook;
        // One is allowed because the Update case counts the call that threw; a second would mean a
        // disabled component is still updated.
        EXPECT_LE(faulty.updates, 1) << hook;
        // Three updates in three frames, on the same entity and added after the faulty component:
        // neither the entity nor the rest of the frame is given up.
        EXPECT_EQ(counter.updates, 3) << hook;
        EXPECT_TRUE(log.HasError(std::string(hook) + " of HookTestFaulty on \"Broken" + hook +
                                 "\" failed: broken wiring; the component is disabled"))
            << hook;
        // One line over three frames shows that the failing hook was not tried again.
        EXPECT_EQ(log.CountContaining("failed: broken wiring"), 1) << hook;
    }
}

TEST_F(HookFailure, AThrowingContactHookStopsOnlyThatComponent) {
    eng::LogCapture log;
    Box("Floor", {0, 0}, {10, 1});
    eng::Entity& ball = Ball("Ball", {0, 2});
    auto& faulty = ball.AddComponent<Faulty>();
    faulty.throwIn = "OnContactEnter";
    auto& recorder = ball.AddComponent<eng::phys::test::Recorder>();
    // The ball starts above the floor and needs these steps to fall and touch it.
    Step(100);
    EXPECT_EQ(faulty.contacts, 1);
    EXPECT_FALSE(faulty.Enabled());
    EXPECT_EQ(recorder.contactEnter, 1);  // the next component on the entity still hears of it
    EXPECT_TRUE(log.HasError("OnContactEnter of HookTestFaulty on \"Ball\" failed: broken wiring; the component is disabled"));
}

TEST_F(HookFailure, AThrowingTeardownHookIsLoggedAndTheEntityStillGoes) {
    struct BadTeardown : eng::Component {
        void OnDisable() override { throw std::runtime_error("disable failed"); }
        void OnDestroy() override { throw std::runtime_error("destroy failed"); }
    };
    eng::LogCapture log;
    eng::Entity& e = GetScene().CreateEntity("Leaving");
    e.AddComponent<BadTeardown>();
    auto& counter = GetScene().CreateEntity("Staying").AddComponent<Counter>();
    // Both teardown hooks throw, so the two log counts below also show that a failed OnDisable
    // does not keep OnDestroy from running.
    GetScene().Destroy(e);
    engine.Advance(2);
    EXPECT_EQ(GetScene().Find("Leaving"), nullptr);
    EXPECT_EQ(counter.updates, 2);
    EXPECT_EQ(log.CountContaining("OnDisable of "), 1);
    EXPECT_EQ(log.CountContaining("on \"Leaving\" failed: destroy failed"), 1);
    // A component that is leaving has nothing left to disable, so its lines must lack that ending.
    EXPECT_EQ(log.CountContaining("the component is disabled"), 0);
}

}  // namespace
