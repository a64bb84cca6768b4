#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/engine/content/ContentFixture.h"

using namespace contenttest;
using eng::Entity;
using eng::Resources;

namespace {

// A ball whose references all stay inside it: its root, a component on the root, a child, a list.
const char* BallTemplate = R"({"kind": "template", "version": 1, "root": {
    "name": "Ball",
    "components": [
        {"type": "TestMarker", "fields": {"value": 1}},
        {"type": "TestProbe", "fields": {
            "target": {"ref": "Core"}, "part": {"ref": ".", "component": "TestMarker"},
            "items": [{"ref": "."}, {"ref": "Core"}], "prefab": {"ref": "."}}}],
    "children": [
        {"name": "Core", "components": [
            {"type": "TestMarker", "fields": {"value": 2}},
            {"type": "TestProbe", "fields": {"target": {"ref": "."}, "part": {"ref": "Core", "component": "TestMarker"},
                                             "items": {"refs": ".", "component": "TestMarker"}}}]}]}})";

// Every reference of a ball copy points into that copy.
void ExpectSelfContained(Entity* ball, const std::string& where) {
    SCOPED_TRACE(where);
    ASSERT_NE(ball, nullptr);
    Entity* core = ball->FindChild("Core");
    ASSERT_NE(core, nullptr);
    auto* probe = ball->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->target.Get(), core);
    EXPECT_EQ(probe->part.Get(), ball->GetComponent<Marker>());
    ASSERT_EQ(probe->items.size(), 2u);
    EXPECT_EQ(probe->items[0].Get(), ball);
    EXPECT_EQ(probe->items[1].Get(), core);
    EXPECT_EQ(probe->prefab.Get(), ball);

    auto* inner = core->GetComponent<Probe>();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->target.Get(), ball);
    EXPECT_EQ(inner->part.Get(), core->GetComponent<Marker>());
    ASSERT_EQ(inner->items.size(), 1u);  // "." has one child with a marker
    EXPECT_EQ(inner->items[0].Get(), core);
}

}  // namespace

class InstanceRefsTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Write("Balls/Ball", BallTemplate);
        // One level of nesting more: a cluster holding a ball and a grid of balls.
        Write("Balls/Cluster", R"({"kind": "template", "version": 1, "root": {
            "name": "Cluster",
            "components": [{"type": "TestProbe", "fields": {"target": {"ref": "Lead/Core"},
                                                             "items": {"refs": "Grid", "component": "TestProbe"}}}],
            "children": [
                {"name": "Lead", "instance": "Balls/Ball"},
                {"name": "Follower", "instance": "Balls/Ball",
                 "override": {"Core": {"TestProbe": {"target": {"ref": "Lead"}}}}},
                {"name": "Grid", "grid": {"template": {"res": "Balls/Ball"}, "count": 2, "columns": 2}}]}})");
        Write("Levels/Chunk", R"({"kind": "template", "version": 1, "root": {
            "name": "Chunk",
            "components": [{"type": "TestProbe", "fields": {"target": {"ref": "B/Core"}}}],
            "children": [
                {"name": "A", "instance": "Balls/Ball", "transform": {"pos": [1, 0]}},
                {"name": "B", "instance": "Balls/Ball",
                 "override": {"Core": {"TestProbe": {"target": {"ref": "A"}}}}},
                {"name": "Balls", "grid": {"template": {"res": "Balls/Ball"}, "count": 3, "columns": 3}},
                {"name": "Cluster", "instance": "Balls/Cluster"}]}})");
    }
};

TEST_F(InstanceRefsTest, ReferencesInsideInstancesAndGridsPointIntoTheirOwnCopy) {
    eng::LogCapture log;
    Entity* chunk = Resources::LoadTemplate("Levels/Chunk");
    ASSERT_NE(chunk, nullptr);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;

    ExpectSelfContained(chunk->FindChild("A"), "instance A");
    for (int i = 0; i < 3; ++i) ExpectSelfContained(chunk->FindChild("Balls")->ChildAt(i), "grid ball " + std::to_string(i));
    Entity* cluster = chunk->FindChild("Cluster");
    ASSERT_NE(cluster, nullptr);
    ExpectSelfContained(cluster->FindChild("Lead"), "two levels: instance");
    for (int i = 0; i < 2; ++i)
        ExpectSelfContained(cluster->FindChild("Grid")->ChildAt(i), "two levels: grid ball " + std::to_string(i));
    // The nested template's own references to its parts follow it into the chunk.
    auto* clusterProbe = cluster->GetComponent<Probe>();
    EXPECT_EQ(clusterProbe->target.Get(), cluster->FindChild("Lead/Core"));
    ASSERT_EQ(clusterProbe->items.size(), 2u);
    EXPECT_EQ(clusterProbe->items[1].Get(), cluster->FindChild("Grid/Ball1"));

    // An override written in the nested template follows the copy too.
    EXPECT_EQ(cluster->FindChild("Follower/Core")->GetComponent<Probe>()->target.Get(), cluster->FindChild("Lead"));
    EXPECT_EQ(cluster->FindChild("Follower")->GetComponent<Probe>()->target.Get(), cluster->FindChild("Follower/Core"));

    // An override is written in the chunk, so it may point anywhere in the chunk; the rest of B stays its own.
    Entity* b = chunk->FindChild("B");
    EXPECT_EQ(b->FindChild("Core")->GetComponent<Probe>()->target.Get(), chunk->FindChild("A"));
    EXPECT_EQ(b->GetComponent<Probe>()->target.Get(), b->FindChild("Core"));
    EXPECT_EQ(chunk->GetComponent<Probe>()->target.Get(), b->FindChild("Core"));

    // The templates themselves still point into themselves.
    ExpectSelfContained(Resources::LoadTemplate("Balls/Ball"), "ball template");
    ExpectSelfContained(Resources::LoadTemplate("Balls/Cluster")->FindChild("Lead"), "cluster template");
}

TEST_F(InstanceRefsTest, LiveCopiesOfTheChunkKeepEveryReferenceInsideTheCopy) {
    // The nested templates are cached first, then the chunk copies them: order must not matter.
    ASSERT_NE(Resources::LoadTemplate("Balls/Cluster"), nullptr);
    Entity* proto = Resources::LoadTemplate("Levels/Chunk");
    ASSERT_NE(proto, nullptr);

    eng::Scene scene("Test");
    Entity& first = scene.Instantiate(*proto);
    Entity& second = scene.Instantiate(*proto);
    for (Entity* chunk : {&first, &second}) {
        ExpectSelfContained(chunk->FindChild("A"), "live instance");
        ExpectSelfContained(chunk->FindChild("Balls/Ball2"), "live grid ball");
        ExpectSelfContained(chunk->FindChild("Cluster/Lead"), "live two levels");
        ExpectSelfContained(chunk->FindChild("Cluster/Grid/Ball0"), "live two levels grid ball");
        EXPECT_EQ(chunk->FindChild("B/Core")->GetComponent<Probe>()->target.Get(), chunk->FindChild("A"));
        EXPECT_EQ(chunk->FindChild("Cluster/Follower/Core")->GetComponent<Probe>()->target.Get(),
                  chunk->FindChild("Cluster/Lead"));
    }

    // Dropping every prototype leaves the live copies whole: nothing in them pointed back at a prototype.
    Resources::Clear();
    ExpectSelfContained(first.FindChild("Cluster/Lead"), "after the prototypes went");
    ExpectSelfContained(second.FindChild("Balls/Ball0"), "after the prototypes went");
}
