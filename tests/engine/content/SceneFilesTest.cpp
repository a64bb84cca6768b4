/*
 * Writes scene files as JSON, registers them with an engine by name and checks what loading them
 * brings up. The first test holds an async load before activation, lets it go and then reloads the
 * scene, reading the shared hook log after each stage. The second loads a scene with an unknown
 * component type and one with no file at all. The hook log gathers entries across stages, so it is
 * cleared before a stage whose hooks are counted.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/content/SceneFiles.h"
#include "engine/core/Log.h"
#include "tests/engine/content/ContentFixture.h"

using namespace contenttest;
using eng::Entity;

class SceneFilesTest : public ContentFixture {};

TEST_F(SceneFilesTest, LoadsAsyncWithHeldActivationAndReloadsFresh) {
    Write("Props/Lamp", R"({"kind": "template", "root": {"name": "Lamp", "components": [{"type": "TestMarker"}]}})");
    WriteScene("Level", R"({"kind": "scene", "version": 1, "roots": [
        {"name": "Manager", "components": [{"type": "TestProbe", "fields": {
            "target": {"ref": "World/Thing"}, "part": {"ref": "World/Lamp", "component": "TestMarker"},
            "prefab": {"res": "Props/Lamp"}}}]},
        {"name": "World", "children": [
            {"name": "Thing", "components": [{"type": "TestProbe", "fields": {"target": {"ref": "Manager"}}}]},
            {"name": "Lamp", "instance": "Props/Lamp", "transform": {"pos": [0, 2]}}]}]})");

    eng::Engine engine;
    eng::SceneFiles::Register(engine, "Level");
    // Keeper sits in the persistent scene, outside Level, so the reload below must leave it alive
    // and without an OnDestroy.
    Entity& keeper = engine.PersistentScene().CreateEntity("Keeper");
    keeper.AddComponent<Probe>();
    eng::Ref<Entity> keeperRef(keeper);
    engine.Advance(1);
    HookLog().clear();

    auto load = engine.LoadSceneAsync("Level");
    // With activation held, five frames bring progress to 0.9 and no further: isDone stays false,
    // the old scene stays active and no hook runs.
    load->allowActivation = false;
    engine.Advance(5);
    EXPECT_NE(engine.ActiveScene().Name(), "Level");
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_TRUE(HookLog().empty());

    load->allowActivation = true;
    engine.Advance(1);
    ASSERT_TRUE(load->isDone);
    eng::Scene& scene = engine.ActiveScene();
    EXPECT_EQ(scene.Name(), "Level");
    // Roots come up in file order, each tree's hooks once every copy exists.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"OnCreate:Manager", "OnEnable:Manager", "OnCreate:Thing",
                                                   "OnEnable:Thing"}));
    Entity* manager = scene.Find("Manager");
    Entity* thing = scene.Find("Thing");
    ASSERT_TRUE(manager && thing);
    EXPECT_EQ(&manager->GetScene(), &scene);
    EXPECT_EQ(manager->GetComponent<Probe>()->target.Get(), thing);
    EXPECT_EQ(thing->GetComponent<Probe>()->target.Get(), manager);
    EXPECT_EQ(manager->GetComponent<Probe>()->part.Get(), scene.Find("Lamp")->GetComponent<Marker>());
    EXPECT_EQ(manager->GetComponent<Probe>()->prefab.Get(), eng::Resources::LoadTemplate("Props/Lamp"));
    // Start is missing from the list above, which ends with OnEnable: it runs in the frame after
    // activation.
    engine.Advance(1);
    EXPECT_NE(std::find(HookLog().begin(), HookLog().end(), "Start:Manager"), HookLog().end());

    // The raw manager pointer must not be used after the reload; the Ref turns null instead.
    eng::Ref<Entity> oldManager(manager);
    HookLog().clear();
    engine.ReloadActiveScene();
    engine.Advance(1);
    EXPECT_EQ(oldManager.Get(), nullptr);
    EXPECT_NE(std::find(HookLog().begin(), HookLog().end(), "OnDestroy:Manager"), HookLog().end());
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "OnCreate:Manager"), 1);
    ASSERT_NE(engine.ActiveScene().Find("Manager"), nullptr);
    EXPECT_EQ(engine.ActiveScene().Find("Manager")->GetComponent<Probe>()->target.Get(),
              engine.ActiveScene().Find("Thing"));
    EXPECT_TRUE(keeperRef.IsAlive());
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "OnDestroy:Keeper"), 0);
}

TEST_F(SceneFilesTest, MissingOrBrokenSceneFilesGiveAnEmptySceneAndAnError) {
    WriteScene("Broken", R"({"kind": "scene", "roots": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    eng::Engine engine;
    eng::SceneFiles::Register(engine, "Broken");
    eng::SceneFiles::Register(engine, "Absent");
    // The capture starts after both Register calls, so the errors it holds come from loading.
    eng::LogCapture log;
    engine.LoadSceneNow("Broken");
    EXPECT_EQ(engine.ActiveScene().Name(), "Broken");
    // The broken scene still becomes active under its own name, but entity A is not kept without
    // its component.
    EXPECT_EQ(engine.ActiveScene().EntityCount(), 0u);
    EXPECT_TRUE(log.HasError("scenes/Broken.json: /roots/0/components/0/type: unknown component type \"Nope\""));
    engine.LoadSceneNow("Absent");
    EXPECT_TRUE(log.HasError("scenes/Absent.json: no such scene file"));
}
