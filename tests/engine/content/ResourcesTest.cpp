/*
 * Exercises the resource cache from files written by each test: loading templates and assets by
 * path, instantiating templates into a scene, and refusing bad input. Loaded templates act as
 * prototypes that run no hooks, while their copies in a scene do, which the tests follow through
 * the shared hook log. Failures come back as null, and LogCapture shows which of them also log an
 * error.
 */
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/engine/content/ContentFixture.h"

using namespace contenttest;
using eng::Entity;
using eng::Resources;

class ResourcesTest : public ContentFixture {};

TEST_F(ResourcesTest, MissingOrUnsafePathsLoadAsNothingWithoutALogLine) {
    // This file exists so that the first path below, which leads back to it through "..", must be
    // refused for its form and not because nothing is there.
    Write("Levels/Chunked/Lasso/L1", R"({"kind": "template", "root": {"name": "L1"}})");
    eng::LogCapture log;
    EXPECT_EQ(Resources::LoadTemplate("Levels/Chunked/Lasso/L9"), nullptr);
    EXPECT_FALSE(Resources::Exists("Levels/Chunked/Lasso/L9"));
    EXPECT_TRUE(Resources::Exists("Levels/Chunked/Lasso/L1"));
    // Names come from remote configuration: nothing outside the resource folder is ever read.
    for (const char* path : {"Levels/Chunked/Lasso/../Lasso/L1", "/etc/passwd", "Levels//L1", "Levels\\L1", "", "."}) {
        EXPECT_EQ(Resources::LoadTemplate(path), nullptr) << path;
        EXPECT_FALSE(Resources::Exists(path)) << path;
    }
    EXPECT_TRUE(log.Lines().empty());
    // The plain path still loads after the refused spellings of it.
    EXPECT_NE(Resources::LoadTemplate("Levels/Chunked/Lasso/L1"), nullptr);
}

TEST_F(ResourcesTest, InstantiatedCopiesAreIndependentAndRunHooksOnlyThen) {
    Write("Other", R"({"kind": "template", "root": {"name": "Other"}})");
    // "Child" is active and refers back to the root, "Hidden" is inactive, and "prefab" names a
    // separate template, so one tree covers references inward, upward and outward.
    Write("Thing", R"({"kind": "template", "version": 1, "root": {
        "name": "Thing", "transform": {"pos": [3, 0]},
        "components": [{"type": "TestProbe", "fields": {
            "target": {"ref": "Child"}, "part": {"ref": "Child", "component": "TestMarker"},
            "items": {"refs": "."}, "prefab": {"res": "Other"}}}],
        "children": [{"name": "Child", "components": [{"type": "TestMarker"},
                                                      {"type": "TestProbe", "fields": {"target": {"ref": "."}}}]},
                     {"name": "Hidden", "active": false, "components": [{"type": "TestProbe"}]}]}})");
    Entity* proto = Resources::LoadTemplate("Thing");
    ASSERT_NE(proto, nullptr);

    eng::Scene scene("Test");
    Entity& parent = scene.CreateEntity("Parent");
    parent.GetTransform().SetLocalPosition({0, 10, 0});
    Entity& a = scene.Instantiate(*proto);
    // Creation hooks run synchronously, in tree order; the inactive child stays asleep.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"OnCreate:Thing", "OnEnable:Thing", "OnCreate:Child",
                                                   "OnEnable:Child"}));
    Entity& b = scene.Instantiate(*proto, &parent);
    Entity& c = scene.Instantiate(*proto, {1, 1, 0}, eng::Quat::Identity(), &parent);
    // Three copies with four hooks each: OnCreate and OnEnable for both Thing and Child.
    EXPECT_EQ(HookLog().size(), 12u);
    EXPECT_NEAR(a.GetTransform().Position().x, 3, 1e-5);
    EXPECT_NEAR(b.GetTransform().Position().y, 10, 1e-5);  // keeps its local placement under the parent
    // The position passed in replaces the template's own x of 3.
    EXPECT_NEAR(c.GetTransform().Position().x, 1, 1e-5);

    for (Entity* copy : {&a, &b, &c}) {
        auto* probe = copy->GetComponent<Probe>();
        EXPECT_EQ(probe->target.Get(), copy->FindChild("Child"));
        EXPECT_EQ(probe->part.Get(), copy->FindChild("Child")->GetComponent<Marker>());
        // "refs" with "." lists the root's children in order, so items holds Child and then the
        // inactive Hidden.
        ASSERT_EQ(probe->items.size(), 2u);
        EXPECT_EQ(probe->items[1].Get(), copy->FindChild("Hidden"));
        EXPECT_EQ(probe->prefab.Get(), Resources::LoadTemplate("Other"));  // outside the copy: unchanged
        // A reference from a child up to the root must land on this copy's root, not on the
        // prototype.
        EXPECT_EQ(copy->FindChild("Child")->GetComponent<Probe>()->target.Get(), copy);
        EXPECT_TRUE(probe->Created());
    }
    // The template sets no count, so the others keep the default of 1 unless copies share storage
    // with each other or with the prototype.
    a.GetComponent<Probe>()->count = 42;
    EXPECT_EQ(b.GetComponent<Probe>()->count, 1);
    EXPECT_EQ(proto->GetComponent<Probe>()->count, 1);
    EXPECT_FALSE(proto->GetComponent<Probe>()->Created());

    scene.RunStarts();
    // Start waits for RunStarts and then runs once per copy; the 12 entries counted earlier held
    // none.
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "Start:Thing"), 3);
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "Start:Hidden"), 0);
    // Emptied so that the next count covers the teardown alone.
    HookLog().clear();
    scene.Clear();
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "OnDestroy:Thing"), 3);
    // Clearing the cache frees the prototypes without running any hook.
    HookLog().clear();
    Resources::Clear();
    EXPECT_TRUE(HookLog().empty());
}

TEST_F(ResourcesTest, AssetsHoldTemplateReferencesAndAreSharedByComponents) {
    Write("Cups/Cup0", R"({"kind": "template", "root": {"name": "Cup0", "components": [{"type": "TestProbe"}]}})");
    Write("Cups/Cup1", R"({"kind": "template", "root": {"name": "Cup1", "components": [
        {"type": "TestMarker"}, {"type": "TestProbe", "fields": {"count": 2}}]}})");
    // The third cup is null on purpose: it must stay in the list as an empty reference, so that
    // the positions of entries are kept.
    Write("Configuration/Cups", R"({"kind": "asset", "version": 1, "type": "TestCups", "fields": {
        "cups": [{"cup": {"res": "Cups/Cup0"}}, {"cup": {"res": "Cups/Cup1"}}, {"cup": null}], "newCups": 1}})");
    Write("User", R"({"kind": "template", "root": {"name": "User", "components": [
        {"type": "TestAssetUser", "fields": {"config": {"res": "Configuration/Cups"}}}]}})");

    auto* cups = Resources::LoadAsset<CupsAsset>("Configuration/Cups");
    ASSERT_NE(cups, nullptr);
    EXPECT_EQ(cups->ResourcePath(), "Configuration/Cups");
    EXPECT_EQ(cups->newCups, 1);
    ASSERT_EQ(cups->cups.size(), 3u);
    // The cup field is a reference to a Probe, so a path to a template resolves to the Probe on
    // that template's root. In Cup1 a Marker comes first, so the component is found by type and
    // not by position.
    EXPECT_EQ(cups->cups[0].cup.Get(), Resources::LoadTemplate("Cups/Cup0")->GetComponent<Probe>());
    EXPECT_EQ(cups->cups[1].cup->count, 2);
    EXPECT_EQ(cups->cups[2].cup.Get(), nullptr);

    Entity* user = Resources::LoadTemplate("User");
    ASSERT_NE(user, nullptr);
    eng::Scene scene("Test");
    Entity& copy = scene.Instantiate(*user);
    // Pointer equality proves that the component uses the very asset loaded above, not a second
    // reading of the file.
    EXPECT_EQ(copy.GetComponent<AssetUser>()->config.Get(), cups);

    eng::LogCapture log;
    // The asset is already cached as a TestCups, and asking for it as another type gives null and
    // an error instead of a miscast pointer.
    EXPECT_EQ(Resources::LoadAsset<OtherAsset>("Configuration/Cups"), nullptr);
    EXPECT_TRUE(log.HasError("Configuration/Cups.json: the asset is not of the requested type"));
    EXPECT_EQ(Resources::LoadAsset<CupsAsset>("Configuration/NewCups"), nullptr);
    // An asset file is not a template, even though its path is valid and already loaded.
    EXPECT_EQ(Resources::LoadTemplate("Configuration/Cups"), nullptr);
}

TEST_F(ResourcesTest, BrokenAssetsAndWrongReferenceTargetsAreErrors) {
    Write("Plain", R"({"kind": "template", "root": {"name": "Plain"}})");
    // Four faults in one file, each expected in the log below, so reading must go on after the
    // first error. "Plain" itself loads, but it has no Probe for the cup to refer to.
    Write("Bad/Asset", R"({"kind": "asset", "type": "TestCups", "fields": {
        "cups": [{"cup": {"res": "Plain"}}, {"cup": {"ref": "X"}}, {"mug": 1}], "newCups": 1.5}})");
    // TestProbe is a registered type, but a component, so it is unknown as an asset type.
    Write("Bad/Type", R"({"kind": "asset", "type": "TestProbe"})");
    Write("Bad/User", R"({"kind": "template", "root": {"name": "U", "components": [
        {"type": "TestAssetUser", "fields": {"config": {"res": "Plain"}}}]}})");
    eng::LogCapture log;
    EXPECT_EQ(Resources::LoadAsset<CupsAsset>("Bad/Asset"), nullptr);
    EXPECT_TRUE(log.HasError("Bad/Asset.json: /fields/cups/0/cup/res: \"Plain\" has no TestProbe"));
    EXPECT_TRUE(log.HasError("Bad/Asset.json: /fields/cups/1/cup/ref: an asset holds no objects; use {\"res\": path}"));
    EXPECT_TRUE(log.HasError("Bad/Asset.json: /fields/cups/2: unknown field \"mug\""));
    EXPECT_TRUE(log.HasError("Bad/Asset.json: /fields/newCups: expected an integer"));
    EXPECT_EQ(Resources::LoadAsset<CupsAsset>("Bad/Type"), nullptr);
    EXPECT_TRUE(log.HasError("Bad/Type.json: /type: unknown asset type \"TestProbe\""));
    EXPECT_EQ(Resources::LoadTemplate("Bad/User"), nullptr);
    EXPECT_TRUE(log.HasError("Bad/User.json: /root/components/0/fields/config/res: \"Plain\" has no TestCups"));
}

TEST_F(ResourcesTest, TemplatesMayReferToEachOtherButNotContainEachOther) {
    // A ball template that names its own template (copies made later come from it).
    Write("Balls/Ball", R"({"kind": "template", "root": {"name": "Ball", "components": [
        {"type": "TestProbe", "fields": {"prefab": {"res": "Balls/Ball"}, "target": {"res": "Balls/Other"}}}]}})");
    Write("Balls/Other", R"({"kind": "template", "root": {"name": "Other", "components": [
        {"type": "TestProbe", "fields": {"prefab": {"res": "Balls/Ball"}}}]}})");
    // Ball refers to itself and to Other, which refers back to Ball. Such references only point at
    // the shared prototypes, so the cycle can be closed, and the checks below expect the same
    // entities that LoadTemplate returns.
    Entity* ball = Resources::LoadTemplate("Balls/Ball");
    Entity* other = Resources::LoadTemplate("Balls/Other");
    ASSERT_TRUE(ball && other);
    EXPECT_EQ(ball->GetComponent<Probe>()->prefab.Get(), ball);
    EXPECT_EQ(ball->GetComponent<Probe>()->target.Get(), other);
    EXPECT_EQ(other->GetComponent<Probe>()->prefab.Get(), ball);

    // An instance copies the whole tree of its template, so a template inside itself would have no
    // end; the load must fail with an error that names the cycle.
    Write("Loop", R"({"kind": "template", "root": {"name": "Loop", "children": [{"name": "L", "instance": "Loop"}]}})");
    eng::LogCapture log;
    EXPECT_EQ(Resources::LoadTemplate("Loop"), nullptr);
    EXPECT_TRUE(log.HasError("Loop.json: /root/children/0/instance: instance cycle: \"Loop\" contains itself"));
}
