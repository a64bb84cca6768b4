#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/JsonFile.h"
#include "engine/content/Resources.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "game/balls/BallsGroup.h"
#include "game/balls/BigBall.h"
#include "game/balls/SmallBall.h"

using eng::Entity;
using eng::Resources;

namespace {

// Resource paths of every file under the content resources, sorted (loading them all is checked with
// the visuals tests; here only templates are read).
std::vector<std::string> AllResourcePaths() {
    namespace fs = std::filesystem;
    const fs::path root = Resources::Root();
    std::vector<std::string> paths;
    for (const auto& f : fs::recursive_directory_iterator(root)) {
        if (!f.is_regular_file() || f.path().extension() != ".json") continue;
        paths.push_back(fs::relative(f.path(), root).replace_extension().generic_string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

bool IsUnder(const Entity* e, const Entity& root) {
    for (; e; e = e->Parent())
        if (e == &root) return true;
    return false;
}

// An instance or grid child in a loaded template, with the template it copies.
struct Copy {
    const Entity* copy;
    const Entity* proto;
    std::string where;
};

// Walks a template file's nodes beside the loaded tree: instance children follow the template's own, and
// grid children follow the authored ones.
void CollectCopies(const nlohmann::json& node, const Entity& e, const std::string& where, std::vector<Copy>& out) {
    std::size_t offset = 0;
    if (auto in = node.find("instance"); in != node.end() && in->is_string()) {
        if (const Entity* proto = Resources::LoadTemplate(in->get<std::string>())) {
            out.push_back({&e, proto, where});
            offset = static_cast<std::size_t>(proto->ChildCount());
        }
    }
    if (auto ch = node.find("children"); ch != node.end() && ch->is_array()) {
        for (std::size_t i = 0; i < ch->size(); ++i) {
            const Entity* child = e.ChildAt(static_cast<int>(offset + i));
            ASSERT_NE(child, nullptr) << where;
            CollectCopies((*ch)[i], *child, where + "/" + child->Name(), out);
        }
        offset += ch->size();
    }
    if (auto g = node.find("grid"); g != node.end() && g->contains("template")) {
        const Entity* proto = Resources::LoadTemplate((*g)["template"].value("res", std::string()));
        ASSERT_NE(proto, nullptr) << where;
        for (int i = static_cast<int>(offset); i < e.ChildCount(); ++i)
            out.push_back({e.ChildAt(i), proto, where + "/" + e.ChildAt(i)->Name()});
    }
}

// The k-th T on the entity.
template <class T>
T* Nth(const Entity& e, std::size_t k) {
    std::size_t seen = 0;
    for (const auto& c : e.Components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && seen++ == k) return t;
    return nullptr;
}

// A ball reference set on the template points at a part of the ball's own entity: so must the copy's.
template <class Ball, class Part>
void ExpectOwnPart(const Entity& copy, const Entity& proto, std::size_t k, eng::Ref<Part> Ball::*field,
                   const char* name, const std::string& where) {
    Ball* mine = Nth<Ball>(copy, k);
    Ball* original = Nth<Ball>(proto, k);
    ASSERT_TRUE(mine && original) << where;
    if (!(original->*field)) return;
    ASSERT_EQ(&(original->*field)->GetEntity(), &proto) << where << " " << name << " (template)";
    EXPECT_EQ((mine->*field).Get(), copy.GetComponent<Part>()) << where << " " << name;
}

struct Seen {
    std::size_t bigBalls = 0, smallBalls = 0;
};

// Compares every big and small ball of a copy with its template, node by node.
void CompareBallRefs(const Entity& copy, const Entity& proto, const std::string& where, Seen& seen) {
    for (std::size_t k = 0; Nth<game::BigBall>(proto, k); ++k, ++seen.bigBalls) {
        ExpectOwnPart(copy, proto, k, &game::BigBall::collider, "collider", where);
        ExpectOwnPart(copy, proto, k, &game::BigBall::meshRenderer, "meshRenderer", where);
    }
    for (std::size_t k = 0; Nth<game::SmallBall>(proto, k); ++k, ++seen.smallBalls) {
        ExpectOwnPart(copy, proto, k, &game::SmallBall::rb, "rb", where);
        ExpectOwnPart(copy, proto, k, &game::SmallBall::collider, "collider", where);
    }
    for (int i = 0; i < proto.ChildCount(); ++i) {
        const Entity* c = copy.ChildAt(i);
        if (!c) {
            ADD_FAILURE() << where << ": the copy lacks child " << i;
            break;
        }
        CompareBallRefs(*c, *proto.ChildAt(i), where + "/" + c->Name(), seen);
    }
}

class ContentBallRefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::phys::Layers::LoadDefault();
        Resources::SetLayerResolver([](std::string_view n) { return eng::phys::Layers::NameToLayer(n); });
        Resources::Clear();
    }
    void TearDown() override { Resources::Clear(); }
};

}  // namespace

// Balls come into chunks and groups as instances and grid children: every reference the ball template
// sets must be set in each copy too, to the copy's own part.
TEST_F(ContentBallRefsTest, BallReferencesPointIntoEachInstanceAndGridCopy) {
    Seen seen;
    std::size_t groups = 0;
    for (const auto& path : AllResourcePaths()) {
        nlohmann::json doc;
        std::string error;
        if (!eng::ReadJsonFile(Resources::FileOf(path), doc, error) || !doc.contains("root")) continue;
        Entity* root = Resources::LoadTemplate(path);
        ASSERT_NE(root, nullptr) << path << " does not load";
        std::vector<Copy> copies;
        CollectCopies(doc["root"], *root, path, copies);
        for (const Copy& c : copies) CompareBallRefs(*c.copy, *c.proto, c.where, seen);
        for (auto* group : root->GetComponentsInChildren<game::BallsGroup>(true)) {
            EXPECT_FALSE(group->balls.empty()) << path;
            for (const auto& b : group->balls) EXPECT_TRUE(b && IsUnder(&b->GetEntity(), group->GetEntity())) << path;
            ++groups;
        }
    }
    // The lasso chunks instance the big ball; the groups hold grid-made small balls.
    EXPECT_GE(seen.bigBalls, 5u);
    EXPECT_GE(seen.smallBalls, 100u);
    EXPECT_GT(groups, 5u);
}
