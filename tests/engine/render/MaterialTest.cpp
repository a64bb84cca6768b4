/*
 * Follows shading values from where they are set to the colour they produce. Materials hold
 * parameters by name or id, renderers can split off a copy of a shared material, and Lerp mixes
 * two materials into a third. A property block is then laid over a material to give the resolved
 * inputs that Shade works from. The last test builds materials from JSON and checks that bad
 * material or mesh data gives no object and an error text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Shading.h"

using namespace eng;
using namespace eng::gfx;

namespace {

TEST(Material, ParametersReadBackByNameAndId) {
    Material m;
    const PropertyId light = PropertyToId("_LightColor");
    EXPECT_EQ(PropertyToId("_LightColor"), light);
    EXPECT_EQ(PropertyName(light), "_LightColor");
    m.SetColor(light, {0.1f, 0.2f, 0.3f, 0.4f});
    m.SetFloat("_Glossiness", 0.7f);
    m.SetVector("_Curvature", {1, 2, 3, 4});
    EXPECT_EQ(m.GetColor("_LightColor"), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_FLOAT_EQ(m.GetFloat(PropertyToId("_Glossiness")), 0.7f);
    EXPECT_EQ(m.GetVector("_Curvature"), (Vec4{1, 2, 3, 4}));
    // Missing or of another kind: the zero value, and TryGet says so.
    Color c;
    // The glossiness exists but was stored as a float, so reading it as a colour fails; the kind
    // has to match as well as the name.
    EXPECT_FALSE(m.TryGetColor(PropertyToId("_Glossiness"), c));
    EXPECT_EQ(m.GetColor("_ShadowColor"), Color::Clear());
    EXPECT_FALSE(m.Has("_ShadowColor"));
    // Setting an existing parameter replaces it, and the failed reads above added nothing, so the
    // count stays at light colour, glossiness and curvature.
    m.SetColor(light, Color::Black());
    EXPECT_EQ(m.Entries().size(), 3u);
}

TEST(Material, RendererCopyLeavesTheSharedMaterialClean) {
    Engine engine;
    auto shared = std::make_shared<Material>();
    shared->SetColor("_LightColor", Color::White());
    Entity& a = engine.ActiveScene().CreateEntity("a");
    Entity& b = engine.ActiveScene().CreateEntity("b");
    auto& ra = a.AddComponent<MeshRenderer>();
    auto& rb = b.AddComponent<MeshRenderer>();
    ra.SetSharedMaterial(shared);
    rb.SetSharedMaterial(shared);
    // The first call gives this renderer a copy of its own. From then on its SharedMaterial()
    // returns that copy, while the other renderer keeps the original.
    Material& own = ra.GetMaterial();
    own.SetColor("_LightColor", {1, 0, 0, 1});
    EXPECT_EQ(&ra.GetMaterial(), &own);  // made once
    EXPECT_EQ(shared->GetColor("_LightColor"), Color::White());
    EXPECT_EQ(rb.SharedMaterial(), shared.get());
    EXPECT_EQ(ra.SharedMaterial()->GetColor("_LightColor"), (Color{1, 0, 0, 1}));
}

TEST(Material, LerpBlendsEveryParameter) {
    Material inactive, target, dst;
    inactive.SetColor("_LightColor", {0, 0, 0, 1});
    inactive.SetFloat("_Glossiness", 0);
    target.SetColor("_LightColor", {1, 0.5f, 0, 1});
    target.SetFloat("_Glossiness", 1);
    target.SetVector("_Curvature", {2, 0, 0, 0});
    Material::Lerp(dst, inactive, target, 0.25f);
    // A quarter of the way from 0 to 1 is 0.25, and from 0 to 0.5 it is 0.125.
    EXPECT_EQ(dst.GetColor("_LightColor"), (Color{0.25f, 0.125f, 0, 1}));
    EXPECT_FLOAT_EQ(dst.GetFloat("_Glossiness"), 0.25f);
    // The value is taken whole, not blended from zero, which would give 0.5.
    EXPECT_EQ(dst.GetVector("_Curvature"), (Vec4{2, 0, 0, 0}));  // only one side has it
    // An unclamped factor of 2 would push red to 2.
    Material::Lerp(dst, inactive, target, 2);                     // clamped
    EXPECT_EQ(dst.GetColor("_LightColor"), (Color{1, 0.5f, 0, 1}));
}

TEST(Material, PropertyBlockValuesWinOverTheMaterial) {
    Material m;
    m.SetColor("_LightColor", {0, 0, 1, 1});
    m.SetColor("_ShadowColor", {0, 0, 0.5f, 1});
    m.SetFloat("_Glossiness", 0.2f);
    PropertyBlock block;
    block.SetColor("_ILightColor", {1, 0, 0, 1});
    block.SetFloat("_IGlossiness", 0.9f);
    block.SetVector("_ILightDir", {0, 0, -2, 0});
    ShadingInputs in = ShadingInputs::Resolve(&m, &block);
    EXPECT_EQ(in.light, (Color{1, 0, 0, 1}));
    EXPECT_EQ(in.shadow, (Color{0, 0, 0.5f, 1}));  // not in the block: the material's
    EXPECT_FLOAT_EQ(in.glossiness, 0.9f);
    // The direction is normalised from length 2 to 1 and keeps its sign, so it points towards the
    // light.
    EXPECT_EQ(in.toLight, (Vec3{0, 0, -1}));
    // Facing the light the surface is at its light colour (plus highlight), away from it at its shadow colour.
    Color lit = Shade(in, {0, 0, -1}, {0, 0, -1});
    Color dark = Shade(in, {0, 0, 1}, {0, 1, 0});
    // The light colour has no blue and the shadow colour no red, so these two channels tell which
    // one dominates.
    EXPECT_GT(lit.r, 0.99f);
    EXPECT_LT(dark.r, 0.3f);
    EXPECT_GT(dark.b, 0.4f);
}

TEST(RenderAssets, MaterialJsonAndItsErrors) {
    std::string error;
    // A plain array is read as a colour, with alpha 1 when three numbers are given; four numbers
    // meant as a vector need the "vector" wrapper.
    auto m = RenderAssets::MaterialFromJson(
        nlohmann::json::parse(R"({"shader": "Lit", "params": {"_LightColor": [1, 0, 0], "_Glossiness": 0.3,
                                  "_Curvature": {"vector": [0, 1, 0, 0]}}})"),
        error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->GetColor("_LightColor"), (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.3f);
    EXPECT_EQ(m->GetVector("_Curvature"), (Vec4{0, 1, 0, 0}));
    // These are well-formed JSON, so parsing succeeds and the refusal comes from the loader: an
    // unknown shader, a colour with one number, a text value and a root that is not an object.
    for (const char* bad : {R"({"shader": "Toon"})", R"({"params": {"_LightColor": [1]}})",
                            R"({"params": {"_X": "red"}})", R"([1, 2])"}) {
        EXPECT_FALSE(RenderAssets::MaterialFromJson(nlohmann::json::parse(bad), error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    // With a single vertex the sole valid index is 0, so the 1 must be refused.
    EXPECT_FALSE(RenderAssets::MeshFromJson(nlohmann::json::parse(R"({"vertices": [[0, 0, 0]], "triangles": [0, 0, 1]})"), error));
    EXPECT_NE(error.find("out of range"), std::string::npos);
}

}  // namespace
