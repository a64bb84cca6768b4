/*
 * Writes template files through the fixture, loads them with Resources::LoadTemplate and compares
 * the entity tree that comes back with the JSON. Three tests cover good input: plain nodes and
 * references, instances with overrides, and grids. A table of broken files then runs through one
 * parameterised test, which expects a null result, the listed errors and no leftover entities.
 * Loaded trees are cached prototypes that run no hooks, so a second load of a path gives the same
 * pointer, and files have to be written before the load that needs them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/engine/content/ContentFixture.h"

using namespace contenttest;
using eng::Entity;
using eng::Resources;

namespace {

// Returns the component at the given index among those that cast to T, or null when there is none
// or the entity is null. The counter moves only when the cast succeeds, because && stops before
// seen++ otherwise: on Panel, whose components are Marker, Marker, Probe, Get<Marker>(panel, 1)
// gives the second Marker and Get<Probe>(panel) the third component.
template <class T>
T* Get(const Entity* e, int index = 0) {
    if (!e) return nullptr;
    int seen = 0;
    for (const auto& c : e->Components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && seen++ == index) return t;
    return nullptr;
}

// Each axis may be off by just under 1e-4, which absorbs float rounding.
bool Near(eng::Vec3 a, eng::Vec3 b) {
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f && std::fabs(a.z - b.z) < 1e-4f;
}

}  // namespace

class TemplateLoaderTest : public ContentFixture {};

TEST_F(TemplateLoaderTest, LoadsNodesFieldsAndEveryReferenceForm) {
    Write("Other", R"({"kind": "template", "version": 1, "root": {"name": "Other"}})");
    // Panel, Items and the two Walls become children 0 to 3 of the root, an order that the ChildAt
    // checks below rely on.
    Write("Levels/Chunk", R"({"kind": "template", "version": 1, "root": {
        "name": "Chunk", "tag": "Level", "layer": 3,
        "transform": {"pos": [1, 2], "rot": 90, "scale": 2},
        "components": [{"type": "TestProbe", "fields": {
            "count": 3, "speed": 1.5, "side": "Right",
            "target": {"ref": "Panel/Label"},
            "part": {"ref": "Panel", "component": "TestMarker#1"},
            "items": {"refs": "Items", "component": "TestMarker"},
            "prefab": {"res": "Other"}}}],
        "children": [
            {"name": "Panel", "active": false, "transform": {"pos": [0, 1, -1], "rot": [0, 90, 0], "scale": [1, 3]},
             "components": [{"type": "TestMarker", "fields": {"value": 1}},
                            {"type": "TestMarker", "enabled": false, "fields": {"value": 2}},
                            {"type": "TestProbe", "fields": {"target": {"ref": "."}, "part": {"ref": "Wall[1]"},
                                                             "items": [{"ref": "Wall[0]"}, null]}}],
             "children": [{"name": "Label"}]},
            {"name": "Items", "children": [
                {"name": "A", "components": [{"type": "TestMarker", "fields": {"value": 10}}]},
                {"name": "B"},
                {"name": "C", "components": [{"type": "TestMarker", "fields": {"value": 30}}]}]},
            {"name": "Wall", "components": [{"type": "TestMarker"}]},
            {"name": "Wall", "components": [{"type": "TestMarker", "fields": {"value": 7}}]}]}})");

    eng::LogCapture log;
    Entity* root = Resources::LoadTemplate("Levels/Chunk");
    ASSERT_NE(root, nullptr);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    EXPECT_EQ(root->Name(), "Chunk");
    EXPECT_EQ(root->Tag(), "Level");
    EXPECT_EQ(root->Layer(), 3);
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_FALSE(root->ActiveInHierarchy());  // prototypes never live
    EXPECT_TRUE(Near(root->GetTransform().LocalPosition(), {1, 2, 0}));
    // A single rot number turns about z, and a single scale number fills all three axes. With two
    // numbers, pos leaves z at 0 and scale leaves z at 1, as Panel shows.
    EXPECT_NEAR(root->GetTransform().LocalEulerAngles().z, 90, 1e-3);
    EXPECT_TRUE(Near(root->GetTransform().LocalScale(), {2, 2, 2}));

    Entity* panel = root->FindChild("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(Near(panel->GetTransform().LocalPosition(), {0, 1, -1}));
    EXPECT_NEAR(panel->GetTransform().LocalEulerAngles().y, 90, 1e-3);
    EXPECT_TRUE(Near(panel->GetTransform().LocalScale(), {1, 3, 1}));
    EXPECT_FALSE(Get<Marker>(panel, 1)->Enabled());

    auto* probe = Get<Probe>(root);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 3);
    EXPECT_FLOAT_EQ(probe->speed, 1.5f);
    EXPECT_EQ(probe->side, Side::Right);
    EXPECT_EQ(probe->target.Get(), root->FindChild("Panel/Label"));
    // The #1 in TestMarker#1 counts from zero, so it picks the disabled marker with value 2, not
    // the first one.
    EXPECT_EQ(probe->part.Get(), Get<Marker>(panel, 1));
    ASSERT_EQ(probe->items.size(), 2u);  // B has no marker
    // The component name beside refs only filters the children of Items; the list holds the
    // entities themselves, in child order.
    EXPECT_EQ(probe->items[0].Get(), root->FindChild("Items/A"));
    EXPECT_EQ(probe->items[1].Get(), root->FindChild("Items/C"));
    EXPECT_EQ(probe->prefab.Get(), Resources::LoadTemplate("Other"));

    auto* inner = Get<Probe>(panel);
    EXPECT_EQ(inner->target.Get(), root);  // "." is the file's root, wherever the reference is written
    // Wall[1] is the second child named Wall, which is child 3 of the root. No component is named,
    // yet the reference lands on the marker of that node.
    EXPECT_EQ(inner->part.Get(), Get<Marker>(root->ChildAt(3)));
    ASSERT_EQ(inner->items.size(), 2u);
    EXPECT_EQ(inner->items[0].Get(), root->ChildAt(2));
    // An explicit null keeps its place in the list, whereas a child without the wanted component
    // is skipped.
    EXPECT_EQ(inner->items[1].Get(), nullptr);

    EXPECT_TRUE(HookLog().empty());
    EXPECT_FALSE(probe->Created());
    EXPECT_EQ(Resources::LoadTemplate("Levels/Chunk"), root);  // cached
}

TEST_F(TemplateLoaderTest, InstancesCopyTheTemplateAndTakeOverrides) {
    Write("Mechanics/Gate", R"({"kind": "template", "version": 1, "root": {
        "name": "Gate", "transform": {"rot": 45},
        "components": [{"type": "TestProbe", "fields": {"count": 1, "target": {"ref": "Panel"}}}],
        "children": [{"name": "Panel", "components": [{"type": "TestMarker", "fields": {"value": 5}}]}]}})");
    // Gate1 alters its instance in several ways: node members, added components, added children
    // and overrides keyed by path, where "." is the instance's root and "node" holds members of
    // the node itself. Gate2 sets only a name and a layer, so it shows what the template gives
    // when left alone.
    Write("Levels/Chunk", R"({"kind": "template", "version": 1, "root": {
        "name": "Chunk",
        "components": [{"type": "TestProbe", "fields": {"target": {"ref": "Gate2/Panel"},
                                                         "part": {"ref": "Gate1", "component": "TestProbe"}}}],
        "children": [
            {"name": "Gate1", "instance": "Mechanics/Gate", "transform": {"pos": [4, 6]},
             "components": [{"type": "TestMarker", "fields": {"value": 99}}],
             "children": [{"name": "Extra"}],
             "override": {".": {"TestProbe": {"count": 7, "items": [{"ref": "Gate2"}]}},
                          "Panel": {"TestMarker": {"value": 9}, "node": {"active": false, "tag": "Off"}}}},
            {"name": "Gate2", "instance": "Mechanics/Gate", "layer": "Default"}]}})");

    Entity* root = Resources::LoadTemplate("Levels/Chunk");
    ASSERT_NE(root, nullptr);
    Entity* gate1 = root->FindChild("Gate1");
    Entity* gate2 = root->FindChild("Gate2");
    ASSERT_TRUE(gate1 && gate2);
    // Node fields of the instance node replace the template root's; unset parts of the transform stay.
    EXPECT_TRUE(Near(gate1->GetTransform().LocalPosition(), {4, 6, 0}));
    EXPECT_NEAR(gate1->GetTransform().LocalEulerAngles().z, 45, 1e-3);
    EXPECT_EQ(Get<Probe>(gate1)->count, 7);
    EXPECT_EQ(Get<Probe>(gate2)->count, 1);
    // References inside the instance point inside its own copy.
    EXPECT_EQ(Get<Probe>(gate1)->target.Get(), gate1->FindChild("Panel"));
    EXPECT_EQ(Get<Probe>(gate2)->target.Get(), gate2->FindChild("Panel"));
    // Override references resolve from the file that writes them.
    ASSERT_EQ(Get<Probe>(gate1)->items.size(), 1u);
    EXPECT_EQ(Get<Probe>(gate1)->items[0].Get(), gate2);
    EXPECT_EQ(Get<Marker>(gate1->FindChild("Panel"))->value, 9);
    EXPECT_EQ(Get<Marker>(gate2->FindChild("Panel"))->value, 5);
    EXPECT_FALSE(gate1->FindChild("Panel")->ActiveSelf());
    EXPECT_EQ(gate1->FindChild("Panel")->Tag(), "Off");
    // Added components and children come after the template's own.
    EXPECT_EQ(Get<Marker>(gate1)->value, 99);
    EXPECT_EQ(gate1->ChildAt(1)->Name(), "Extra");
    // Outer references reach into instances.
    EXPECT_EQ(Get<Probe>(root)->target.Get(), gate2->FindChild("Panel"));
    EXPECT_EQ(Get<Probe>(root)->part.Get(), Get<Probe>(gate1));
    // The template itself is untouched.
    Entity* gate = Resources::LoadTemplate("Mechanics/Gate");
    // Gate is the cached prototype behind both instances; finding 1, 5 and active here shows that
    // Gate1's 7, 9 and inactive went to its own copy.
    EXPECT_EQ(Get<Probe>(gate)->count, 1);
    EXPECT_EQ(Get<Marker>(gate->FindChild("Panel"))->value, 5);
    EXPECT_TRUE(gate->FindChild("Panel")->ActiveSelf());
    EXPECT_TRUE(HookLog().empty());
}

TEST_F(TemplateLoaderTest, GridsExpandIntoNamedPlacedChildren) {
    Write("Balls/Ball", R"({"kind": "template", "version": 1, "root": {
        "name": "Ball", "components": [{"type": "TestMarker", "fields": {"value": 4}}]}})");
    Write("Group", R"({"kind": "template", "version": 1, "root": {
        "name": "Group",
        "components": [{"type": "TestProbe", "fields": {"items": {"refs": "Balls", "component": "TestMarker"}}}],
        "children": [
            {"name": "Balls", "transform": {"pos": [0, 5]},
             "grid": {"template": {"res": "Balls/Ball"}, "count": 7, "columns": 3, "spacing": 2}},
            {"name": "Hex", "grid": {"template": {"res": "Balls/Ball"}, "count": 4, "columns": 2, "spacing": 1,
                                     "pattern": "hex", "prefix": "B",
                                     "alternate": [{"layer": "Default", "z": 0}, {"layer": 17, "z": 1}]}},
            {"name": "Disc", "grid": {"template": {"res": "Balls/Ball"}, "count": 30, "spacing": 0.4,
                                      "pattern": "disc"}}]}})");

    Entity* root = Resources::LoadTemplate("Group");
    ASSERT_NE(root, nullptr);
    Entity* balls = root->FindChild("Balls");
    ASSERT_EQ(balls->ChildCount(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(balls->ChildAt(i)->Name(), "Ball" + std::to_string(i));
    // Rows of 3 grow upwards, centred on x; the short last row is centred too.
    EXPECT_TRUE(Near(balls->ChildAt(0)->GetTransform().LocalPosition(), {-2, 0, 0}));
    EXPECT_TRUE(Near(balls->ChildAt(2)->GetTransform().LocalPosition(), {2, 0, 0}));
    // Child 4 is in row 1, the middle of three columns: x is 0 and y is 1 * 2 = 2. Child 6 is
    // alone in row 2, so it sits at x 0 and y 4 instead of above the left column at -2.
    EXPECT_TRUE(Near(balls->ChildAt(4)->GetTransform().LocalPosition(), {0, 2, 0}));
    EXPECT_TRUE(Near(balls->ChildAt(6)->GetTransform().LocalPosition(), {0, 4, 0}));
    EXPECT_EQ(Get<Marker>(balls->ChildAt(6))->value, 4);
    // The refs list holds the seven children made by the grid, so the grid has to be expanded
    // before this reference is resolved.
    ASSERT_EQ(Get<Probe>(root)->items.size(), 7u);
    EXPECT_EQ(Get<Probe>(root)->items[6].Get(), balls->ChildAt(6));

    Entity* hex = root->FindChild("Hex");
    ASSERT_EQ(hex->ChildCount(), 4);
    EXPECT_EQ(hex->ChildAt(3)->Name(), "B3");
    EXPECT_TRUE(Near(hex->ChildAt(0)->GetTransform().LocalPosition(), {-0.5f, 0, 0}));
    // Row 1 of the hex pattern is moved half a spacing to the right and lies half the square root
    // of three above row 0: x is -0.5 and 0.5 in row 0, then 0 and 1. The alternate entries take
    // turns by child index, so child 2 gets z 0 from the first entry and child 3 gets z 1 from the
    // second.
    EXPECT_TRUE(Near(hex->ChildAt(2)->GetTransform().LocalPosition(), {0, 0.8660254f, 0}));
    EXPECT_TRUE(Near(hex->ChildAt(3)->GetTransform().LocalPosition(), {1, 0.8660254f, 1}));
    EXPECT_EQ(hex->ChildAt(0)->Layer(), 0);
    EXPECT_EQ(hex->ChildAt(1)->Layer(), 17);

    // The disc stays compact and no two balls overlap much.
    Entity* disc = root->FindChild("Disc");
    ASSERT_EQ(disc->ChildCount(), 30);
    float minDist = 1e9f, maxR = 0;
    for (int i = 0; i < 30; ++i) {
        eng::Vec3 p = disc->ChildAt(i)->GetTransform().LocalPosition();
        maxR = std::max(maxR, std::sqrt(p.x * p.x + p.y * p.y));
        // Stopping at j < i compares each pair once, 435 pairs for 30 balls, and leaves out a
        // ball's distance to itself, which would be 0.
        for (int j = 0; j < i; ++j) {
            eng::Vec3 q = disc->ChildAt(j)->GetTransform().LocalPosition();
            minDist = std::min(minDist, std::hypot(p.x - q.x, p.y - q.y));
        }
    }
    // With a spacing of 0.4 the outermost centre must lie within three spacings; two centres may
    // come closer than the spacing, but must stay more than 0.25 apart.
    EXPECT_LT(maxR, 1.2f);
    EXPECT_GT(minDist, 0.25f);
}

// One row of the table. The name becomes the test's suffix, so it must be unique and hold only
// letters, digits or underscores; the text is written as the file's whole content, whether or not
// it is JSON.
struct BrokenCase {
    const char* name;
    std::string text;
    std::vector<std::string> expected;  // each must appear in one logged error
};

class TemplateErrorTest : public ContentFixture, public ::testing::WithParamInterface<BrokenCase> {};

// Wraps a root node into a complete template file, which is why pointers into it start at /root.
std::string Tpl(const std::string& root) { return R"({"kind": "template", "version": 1, "root": )" + root + "}"; }

// Builds a chain of nodes as text, with depth wrappers around one innermost node, so depth 1 gives
// a parent and a child and depth 70 a chain of 71 nodes. Loops instead of recursion keep the 20000
// level case from using up the test's own stack.
std::string Nested(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += R"({"name": "N", "children": [)";
    s += R"({"name": "N"})";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s;
}

TEST_P(TemplateErrorTest, LogsFileAndPointerAndLoadsNothing) {
    const BrokenCase& c = GetParam();
    Write("Mechanics/Gate", Tpl(R"({"name": "Gate"})"));
    // CycleB points back to Levels/Bad, which matters to the InstanceCycle case, whose text
    // instances it.
    Write("Levels/CycleB", Tpl(R"({"name": "B", "children": [{"name": "A", "instance": "Levels/Bad"}]})"));
    Write("Levels/Bad", c.text);
    // Gate is loaded ahead of the count because its cached prototype stays in the prototype scene;
    // a case that instances it would otherwise make the counts before and after differ.
    Resources::LoadTemplate("Mechanics/Gate");
    const std::size_t before = Resources::PrototypeScene().EntityCount();

    eng::LogCapture log;
    EXPECT_EQ(Resources::LoadTemplate("Levels/Bad"), nullptr);
    // One load may report several errors: WrongType expects a line for count and another for side.
    // A wanted text may match any line as a substring, so the order of the errors does not matter.
    for (const auto& want : c.expected) {
        bool found = false;
        for (const auto& line : log.Lines()) found = found || line.text.find(want) != std::string::npos;
        EXPECT_TRUE(found) << "missing error: " << want << "\nfirst line: "
                           << (log.Lines().empty() ? std::string("(none)") : log.Lines().front().text);
    }
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, eng::Log::Level::Error);
    // Nothing of the broken tree is left behind, and it is not read again.
    EXPECT_EQ(Resources::PrototypeScene().EntityCount(), before);
    // Without this the errors of the first load would still be in the capture and fail the last
    // check.
    log.Clear();
    EXPECT_EQ(Resources::LoadTemplate("Levels/Bad"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

// Every row runs as its own test, named by the lambda at the end. In InstanceCycle, Bad instances
// CycleB, which instances Bad again: CycleB reports the cycle, then Bad reports that CycleB has
// errors. DuplicateSibling fails because the bare path Wall fits two children, where an index such
// as Wall[1] would choose one. Nested(70) is refused at a node, with its pointer, while
// Nested(20000) is refused for the file as a whole.
INSTANTIATE_TEST_SUITE_P(
    Table, TemplateErrorTest,
    ::testing::Values(
        BrokenCase{"Garbage", std::string("\x01\xff\xfe garbage {", 13), {"Levels/Bad.json: not valid JSON"}},
        BrokenCase{"Empty", "", {"Levels/Bad.json: the file is empty"}},
        BrokenCase{"NotAnObject", "[1, 2]", {"Levels/Bad.json: expected a JSON object"}},
        BrokenCase{"WrongKind", R"({"kind": "scene", "roots": []})", {"Levels/Bad.json: /kind: expected \"template\""}},
        BrokenCase{"UnknownType",
                   Tpl(R"({"name": "R", "components": [{"type": "Nope"}]})"),
                   {"Levels/Bad.json: /root/components/0/type: unknown component type \"Nope\""}},
        BrokenCase{"UnknownField",
                   Tpl(R"({"name": "R", "components": [{"type": "TestProbe", "fields": {"nope": 1}}]})"),
                   {"Levels/Bad.json: /root/components/0/fields/nope: unknown field of TestProbe"}},
        BrokenCase{"WrongType",
                   Tpl(R"({"name": "R", "children": [{"name": "C", "components": [
                        {"type": "TestProbe", "fields": {"count": "three", "side": "Up"}}]}]})"),
                   {"Levels/Bad.json: /root/children/0/components/0/fields/count: expected an integer",
                    "Levels/Bad.json: /root/children/0/components/0/fields/side: unknown enum value \"Up\""}},
        BrokenCase{"UnresolvedRef",
                   Tpl(R"({"name": "R", "children": [{"name": "P"}], "components": [{"type": "TestProbe", "fields": {
                        "target": {"ref": "P/Missing"}, "part": {"ref": "P", "component": "TestMarker"},
                        "prefab": {"res": "Nowhere"}}}]})"),
                   {"/root/components/0/fields/target/ref: no object \"P/Missing\": no child \"Missing\" under \"P\"",
                    "/root/components/0/fields/part/ref: no TestMarker on \"P\"",
                    "/root/components/0/fields/prefab/res: no resource \"Nowhere\""}},
        BrokenCase{"DuplicateSibling",
                   Tpl(R"({"name": "R", "children": [{"name": "Wall"}, {"name": "Wall"}],
                        "components": [{"type": "TestProbe", "fields": {"target": {"ref": "Wall"}}}]})"),
                   {"Levels/Bad.json: /root/components/0/fields/target/ref: ambiguous path \"Wall\": 2 children "
                    "named \"Wall\""}},
        BrokenCase{"MissingInstance",
                   Tpl(R"({"name": "R", "children": [{"name": "G", "instance": "Mechanics/Nope"}]})"),
                   {"Levels/Bad.json: /root/children/0/instance: no template \"Mechanics/Nope\""}},
        BrokenCase{"BadOverride",
                   Tpl(R"({"name": "R", "children": [{"name": "G", "instance": "Mechanics/Gate",
                        "override": {"Knob": {"TestMarker": {"value": 1}}, ".": {"TestMarker": {"value": 1}}}}]})"),
                   {"/root/children/0/override/Knob: no object \"Knob\": no child \"Knob\" under the instance",
                    "/root/children/0/override/./TestMarker: no TestMarker on \".\""}},
        BrokenCase{"InstanceCycle",
                   Tpl(R"({"name": "R", "children": [{"name": "B", "instance": "Levels/CycleB"}]})"),
                   {"Levels/CycleB.json: /root/children/0/instance: instance cycle: \"Levels/Bad\"",
                    "Levels/Bad.json: /root/children/0/instance: template \"Levels/CycleB\" has errors"}},
        BrokenCase{"DeepNesting", Tpl(Nested(70)), {"Levels/Bad.json: /root/children/0/children/0", "nested too deep"}},
        BrokenCase{"DeeperThanAnyJsonRead", Tpl(Nested(20000)), {"Levels/Bad.json: nested deeper than"}},
        BrokenCase{"BadNodeMembers",
                   Tpl(R"({"name": "R", "layer": "NoSuchLayer", "transform": {"pos": "up"}, "colour": 1})"),
                   {"/root/layer: unknown layer \"NoSuchLayer\"", "/root/transform/pos: expected [x, y] or [x, y, z]",
                    "/root/colour: unknown node member"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });
