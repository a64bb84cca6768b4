// Systems are added and let go by the engine; a system never outlives its place in the engine's list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"

namespace {

struct Marks : eng::EngineSystem {
    std::vector<std::string>* log = nullptr;
    std::string name;
    Marks(std::vector<std::string>& l, std::string n) : log(&l), name(std::move(n)) {}
    void BeforeSceneUnload(eng::Scene&) override { log->push_back(name + " unload"); }
    void Attached(eng::Engine&) override { log->push_back(name + " attached"); }
    void Detached() override { log->push_back(name + " detached"); }
};

TEST(EngineSystem, ASystemDestroyedBeforeItsEngineLeavesIt) {
    std::vector<std::string> log;
    Marks kept(log, "kept");
    {
        eng::Engine engine;
        engine.AddSystem(kept);
        {
            Marks gone(log, "gone");
            engine.AddSystem(gone);
        }
        EXPECT_EQ(engine.FindSystem<Marks>(), &kept);
        engine.Advance(2);
        log.clear();
    }
    // Only the living system hears of the engine's end.
    EXPECT_EQ(log, (std::vector<std::string>{"kept unload", "kept detached"}));
}

TEST(EngineSystem, TheEngineThatAddsASystemLetsItGo) {
    std::vector<std::string> log;
    Marks marks(log, "m");
    {
        eng::Engine first;
        first.AddSystem(marks);
        first.AddSystem(marks);  // once only
        EXPECT_EQ(marks.AddedTo(), &first);
        eng::Engine second;
        second.AddSystem(marks);  // taken from the first
        EXPECT_EQ(marks.AddedTo(), &second);
        EXPECT_EQ(first.FindSystem<Marks>(), nullptr);
        first.RemoveSystem(marks);  // not the first's any more: nothing happens
        EXPECT_EQ(second.FindSystem<Marks>(), &marks);
    }
    EXPECT_EQ(marks.AddedTo(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"m attached", "m detached", "m attached", "m unload", "m detached"}));

    // The standard systems do not add themselves: their owner does.
    eng::Engine engine;
    eng::phys::Physics2D physics;
    eng::tw::Tweens tweens;
    EXPECT_EQ(physics.AddedTo(), nullptr);
    EXPECT_EQ(tweens.AddedTo(), nullptr);
    EXPECT_EQ(engine.FindSystem<eng::phys::Physics2D>(), nullptr);
    engine.AddSystem(physics);
    engine.AddSystem(tweens);
    EXPECT_EQ(engine.FindSystem<eng::tw::Tweens>(), &tweens);
}

}  // namespace
