/*
 * Drives an engine frame by frame and checks when component hooks run, when destroyed things
 * disappear and how events treat handlers that change during a call. Test components append each
 * hook with their entity's name to one shared list, which the tests compare with the expected
 * order, often clearing it first to look at a single step. The fixture gives each test its own
 * engine and empties the list, so its tests do not depend on each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

std::vector<std::string> g_log;

// Each hook appends its name and the entity's, as in Start:A. The entity's name is read when the
// hook runs, so a rename changes later entries.
struct Hooks : eng::Component {
    void OnCreate() override { Log("OnCreate"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update(float) override { Log("Update"); }
    void PhysicsStep(float) override { Log("PhysicsStep"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void Log(const char* hook) { g_log.push_back(std::string(hook) + ":" + GetEntity().Name()); }
};

// Adds a Hooks component to its entity from inside its first update.
struct Adder : eng::Component {
    bool added = false;
    void Update(float) override {
        if (added) return;
        added = true;
        GetEntity().AddComponent<Hooks>();
        g_log.push_back("added");
    }
};

// Serves as an owner for subscriptions through Track. It is not registered as Hooks is, which the
// copy test relies on.
struct Listener : eng::Component {
    int calls = 0;
};

// Keeps the entries that end in a colon and the entity's name, and returns them without that
// ending: for A, OnCreate:A is compared from index 8 and yields OnCreate. The size check comes
// first because the subtraction is unsigned and would wrap on an entry shorter than the name.
std::vector<std::string> Only(const std::string& entity) {
    std::vector<std::string> out;
    for (const auto& l : g_log)
        if (l.size() > entity.size() && l.compare(l.size() - entity.size() - 1, std::string::npos, ":" + entity) == 0)
            out.push_back(l.substr(0, l.size() - entity.size() - 1));
    return out;
}

class CoreLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs for each test but the registry is global, so a static local registers the
        // type once per process; the comma makes the value true whatever RegisterType returns.
        static const bool registered = (eng::RegisterType<Hooks>(eng::TypeRegistry::Global(), "CoreTestHooks"), true);
        (void)registered;
        g_log.clear();
    }
    eng::Engine engine;
    eng::Scene& Scene() { return engine.ActiveScene(); }
};

}  // namespace

TEST_F(CoreLifecycleTest, HooksRunInOrderThroughTheWholeLife) {
    eng::Entity& e = Scene().CreateEntity("A");
    e.AddComponent<Hooks>();
    EXPECT_EQ(Only("A"), (std::vector<std::string>{"OnCreate", "OnEnable"}));  // at once
    engine.Frame(0.02f);
    EXPECT_EQ(Only("A"), (std::vector<std::string>{"OnCreate", "OnEnable", "Start", "PhysicsStep", "Update"}));

    g_log.clear();
    e.SetActive(false);
    engine.Frame(0.02f);
    e.SetActive(true);
    // Both hooks run inside SetActive, and the frame in between adds no Update because the entity
    // is inactive.
    EXPECT_EQ(Only("A"), (std::vector<std::string>{"OnDisable", "OnEnable"}));  // no second OnCreate or Start

    g_log.clear();
    Scene().Destroy(e);
    EXPECT_TRUE(g_log.empty());  // deferred to the end of the frame
    engine.Frame(0.02f);
    EXPECT_EQ(Only("A"), (std::vector<std::string>{"OnDisable", "OnDestroy"}));
}

TEST_F(CoreLifecycleTest, InactiveObjectsSleepUntilActivatedAndCopiesOfThemToo) {
    eng::Entity& parent = Scene().CreateEntity("P");
    parent.SetActive(false);
    eng::Entity& child = Scene().CreateEntity("C", &parent);
    child.AddComponent<Hooks>();
    // The copy takes over the inactive state, so its child stays asleep even when the original
    // parent is activated.
    eng::Entity& copy = Scene().Instantiate(parent);
    copy.SetName("Copy");
    engine.Frame(0.02f);
    EXPECT_TRUE(g_log.empty());

    parent.SetActive(true);
    EXPECT_EQ(Only("C"), (std::vector<std::string>{"OnCreate", "OnEnable"}));
    EXPECT_FALSE(copy.ActiveSelf());
    engine.Frame(0.02f);
    EXPECT_EQ(Only("C"), (std::vector<std::string>{"OnCreate", "OnEnable", "Start", "PhysicsStep", "Update"}));

    // A component added to an inactive object is created only when the object wakes.
    g_log.clear();
    // Both children are called C; renaming the copied one before it wakes lets its hooks be told
    // apart.
    copy.FindChild("C")->SetName("D");
    copy.SetActive(true);
    EXPECT_EQ(Only("D"), (std::vector<std::string>{"OnCreate", "OnEnable"}));
}

TEST_F(CoreLifecycleTest, DestroyIsDeferredAndDestroyImmediateIsNot) {
    eng::Entity& root = Scene().CreateEntity("Root");
    eng::Entity& a = Scene().CreateEntity("A", &root);
    a.AddComponent<Hooks>();
    eng::Entity& b = Scene().CreateEntity("B", &root);
    b.AddComponent<Hooks>();
    eng::Ref<eng::Entity> refA(a), refB(b);
    eng::Ref<Hooks> hooksA(a.GetComponent<Hooks>());
    engine.Frame(0.02f);

    Scene().Destroy(a);
    // Still in memory until the sweep, but gone for "is it still there?" and for lookups.
    EXPECT_EQ(refA.Get(), &a);
    EXPECT_FALSE(refA.IsAlive());
    EXPECT_TRUE(a.PendingDestroy());
    EXPECT_EQ(root.FindChild("A"), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Hooks>(), b.GetComponent<Hooks>());
    EXPECT_EQ(root.GetComponentsInChildren<Hooks>().size(), 1u);
    g_log.clear();
    engine.Frame(0.02f);
    // No per-frame hook ran on the destroyed one before it went.
    EXPECT_EQ(Only("A"), (std::vector<std::string>{"OnDisable", "OnDestroy"}));
    EXPECT_EQ(refA.Get(), nullptr);
    EXPECT_EQ(hooksA.Get(), nullptr);
    EXPECT_EQ(root.ChildCount(), 1);

    g_log.clear();
    Scene().DestroyImmediate(b);
    EXPECT_EQ(Only("B"), (std::vector<std::string>{"OnDisable", "OnDestroy"}));
    EXPECT_EQ(refB.Get(), nullptr);
    EXPECT_EQ(root.ChildCount(), 0);

    // A delayed destroy waits for game time.
    eng::Entity& c = Scene().CreateEntity("Later");
    eng::Ref<eng::Entity> refC(c);
    // Three frames make 0.06 seconds, short of the 0.1 delay; three more make 0.12 and the entity
    // goes.
    Scene().Destroy(c, 0.1f);
    engine.Advance(3, 0.02f);
    EXPECT_TRUE(refC.IsAlive());
    engine.Advance(3, 0.02f);
    EXPECT_EQ(refC.Get(), nullptr);
}

TEST_F(CoreLifecycleTest, AComponentAddedAtRunTimeIsCreatedAtOnceAndStartsNextPhase) {
    eng::Entity& e = Scene().CreateEntity("E");
    e.AddComponent<Adder>();
    engine.Frame(0.02f);
    // OnCreate and OnEnable come before "added" because AddComponent runs them before it returns.
    // Start waits for the next frame, and so does the first Update, although Hooks joined during
    // the update phase.
    EXPECT_EQ(g_log, (std::vector<std::string>{"OnCreate:E", "OnEnable:E", "added"}));
    g_log.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Start:E", "PhysicsStep:E", "Update:E"}));

    // Removing a component hides it at once and runs its end hooks.
    g_log.clear();
    // Unlike an entity, whose end hooks wait for the frame's sweep, a component runs them within
    // Destroy. The next frame must not run them again, so the log stays at two entries.
    Scene().Destroy(*e.GetComponent<Hooks>());
    EXPECT_EQ(e.GetComponent<Hooks>(), nullptr);
    EXPECT_EQ(g_log, (std::vector<std::string>{"OnDisable:E", "OnDestroy:E"}));
    engine.Frame(0.02f);
    EXPECT_EQ(g_log.size(), 2u);
}

TEST(CoreEvents, InvocationWorksOnASnapshot) {
    eng::Event<int> ev;
    std::vector<std::string> calls;
    // Declared after the event, so it is destroyed first, while the event still exists. Being
    // outside the handler, it keeps the new subscription past the call that makes it.
    eng::Subscription late;
    eng::Event<int>::Token second = 0;
    ev.Add([&](int n) {
        calls.push_back("first" + std::to_string(n));
        if (n == 1) {
            late = ev.Subscribe([&](int m) { calls.push_back("late" + std::to_string(m)); });
            ev.Remove(second);
        }
    });
    second = ev.Add([&](int n) { calls.push_back("second" + std::to_string(n)); });
    ev.Invoke(1);
    // Added and removed during the call: both take effect from the next call.
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1"}));
    calls.clear();
    ev.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first2", "late2"}));
}

TEST_F(CoreLifecycleTest, ADestroyedSubscriberIsNeverCalled) {
    eng::Event<> ev;
    eng::Entity& a = Scene().CreateEntity("A");
    auto& listenerA = a.AddComponent<Listener>();
    int callsA = 0, callsB = 0, callsC = 0;
    listenerA.Track(ev.Subscribe([&] { ++callsA; }));
    eng::Entity& b = Scene().CreateEntity("B");
    b.AddComponent<Listener>().Track(ev.Subscribe([&] { ++callsB; }));
    eng::Entity& c = Scene().CreateEntity("C");
    // The first handler destroys C; C's handler, later in the same snapshot, must not run.
    eng::Ref<eng::Entity> refC(c);
    // Release lets the handler stay after the temporary Subscription is gone. The check on refC
    // matters in the last call, when C has been swept and there is nothing to dereference.
    ev.Subscribe([&] {
        if (refC) Scene().Destroy(*refC);
    }).Release();
    c.AddComponent<Listener>().Track(ev.Subscribe([&] { ++callsC; }));

    ev.Invoke();
    EXPECT_EQ(callsA, 1);
    EXPECT_EQ(callsB, 1);
    // A handler removed during a call still runs in that call, as the snapshot test shows, but one
    // tracked by a component of a destroyed entity does not.
    EXPECT_EQ(callsC, 0);

    Scene().Destroy(a);  // deferred: the memory lives on until the sweep, the subscription does not
    Scene().DestroyImmediate(b);
    ev.Invoke();
    EXPECT_EQ(callsA, 1);
    EXPECT_EQ(callsB, 1);
    engine.Frame(0.02f);
    ev.Invoke();
    EXPECT_EQ(callsA, 1);
    EXPECT_EQ(callsC, 0);
    EXPECT_EQ(ev.Count(), 1u);  // only the released one is left
}

TEST_F(CoreLifecycleTest, CopyingAnUnregisteredComponentNamesItsTypeAndLeavesItOut) {
    eng::Entity& original = Scene().CreateEntity("Original");
    original.AddComponent<Hooks>();
    original.AddComponent<Listener>();
    eng::LogCapture log;
    eng::Entity& copy = Scene().Instantiate(original);
    EXPECT_TRUE(log.HasError("cannot copy a component of the unregistered type (anonymous namespace)::Listener on "
                             "\"Original\": register it in its module's registration function"));
    EXPECT_NE(copy.GetComponent<Hooks>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Listener>(), nullptr);
}
