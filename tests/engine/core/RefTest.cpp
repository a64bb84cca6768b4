#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace eng;

// A weak handle goes null when its object is freed, even while something else (a tween link)
// still holds the object's liveness record.
TEST(Ref, NullOnceFreedEvenWhenTheLifeRecordIsShared) {
    Engine engine;
    Scene& scene = engine.ActiveScene();
    Entity& doomed = scene.CreateEntity("doomed");
    Ref<Entity> ref(doomed);
    std::shared_ptr<ObjectLife> heldElsewhere = doomed.Life();

    scene.Destroy(doomed);
    EXPECT_EQ(ref.Get(), &doomed);  // still there until the end of the frame
    EXPECT_FALSE(ref.IsAlive());
    engine.Frame(1.f / 60);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_FALSE(static_cast<bool>(ref));
    EXPECT_TRUE(heldElsewhere->freed);
}
