#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

namespace cf {
namespace {

// Declares two colours and one float. Undeclared names such as '_HsvShift' are left out, which the
// test for unknown parameters depends on.
std::shared_ptr<Material> Fill(const std::string& name, glm::vec4 color) {
    auto m = std::make_shared<Material>(name);
    m->DeclareColor("_BaseColor", color);
    m->DeclareColor("_OffColor", glm::vec4(0.0f));
    m->DeclareFloat("_FillDistance", 0.0f);
    return m;
}

TEST(MaterialTest, DeclaredParametersReadBackWhatWasSet) {
    const auto m = Fill("Region", {1, 0, 0, 1});
    EXPECT_EQ(m->GetColor("_BaseColor"), glm::vec4(1, 0, 0, 1));
    m->SetFloat("_FillDistance", 25.0f);
    m->SetMainColor({0, 1, 0, 1});
    EXPECT_EQ(m->GetFloat("_FillDistance"), 25.0f);
    EXPECT_EQ(m->MainColor(), glm::vec4(0, 1, 0, 1));
}

TEST(MaterialTest, UnknownParameterIsLoggedOncePerNameAndChangesNothing) {
    const auto m = Fill("Region", {1, 0, 0, 1});
    LogCapture capture;
    m->SetFloat("_HsvShift", 0.3f);
    m->SetFloat("_HsvShift", 0.4f);
    EXPECT_FALSE(m->GetFloat("_HsvShift").has_value());
    EXPECT_FALSE(m->GetColor("_FillDistance").has_value()) << "a float is not a colour";
    // Two sets and one get used this name, yet a single line is logged.
    EXPECT_EQ(capture.Count("'Region': no float parameter '_HsvShift'"), 1);
    EXPECT_EQ(capture.Count("no colour parameter '_FillDistance'"), 1);
    EXPECT_FALSE(m->HasFloat("_HsvShift"));
    EXPECT_EQ(m->GetFloat("_FillDistance"), 0.0f);
}

// Gives each test a loaded scene to create renderers in. The engine owns the objects, so the
// returned references hold while their object exists.
class MeshRendererTest : public ::testing::Test {
protected:
    MeshRendererTest() {
        engine.Scenes().Register("Main", nullptr);
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
    }
    MeshRenderer& Renderer(const std::string& name) {
        return engine.CreateObject(name).AddComponent<MeshRenderer>();
    }
    Engine engine;
};

TEST_F(MeshRendererTest, SharedMaterialsAreSharedAndOwnMaterialIsNot) {
    const auto red = Fill("Red", {1, 0, 0, 1});
    MeshRenderer& a = Renderer("a");
    MeshRenderer& b = Renderer("b");
    a.SetSharedMaterial(red);
    b.SetSharedMaterial(red);
    // Both renderers point at the same material, so a change made through red shows in b without
    // touching b.
    red->SetMainColor({0, 0, 1, 1});
    EXPECT_EQ(b.DrawColor(), glm::vec4(0, 0, 1, 1));

    // Asking for an own material puts a copy in a's slot. From then on a no longer follows red,
    // while b still does.
    const std::shared_ptr<Material> own = a.OwnMaterial();
    EXPECT_NE(own, red);
    EXPECT_EQ(a.OwnMaterial(), own) << "made once";
    own->SetFloat("_FillDistance", 50.0f);
    EXPECT_EQ(red->GetFloat("_FillDistance"), 0.0f);
    EXPECT_EQ(a.SharedMaterial(), own);
    EXPECT_EQ(b.SharedMaterial(), red);
}

TEST_F(MeshRendererTest, ReplacingOneSlotOfACopiedListKeepsTheOthers) {
    const auto m0 = Fill("m0", glm::vec4(1.0f));
    const auto m1 = Fill("m1", glm::vec4(1.0f));
    const auto m2 = Fill("m2", glm::vec4(1.0f));
    const auto glow = Fill("glow", glm::vec4(1.0f));
    MeshRenderer& r = Renderer("turret");
    r.SetSharedMaterials({m0, m1, m2});
    // This is a copy of the list, so changing a slot has no effect on the renderer until the list
    // is set again.
    auto slots = r.SharedMaterials();
    slots[1] = glow;
    r.SetSharedMaterials(slots);
    ASSERT_EQ(r.SharedMaterials().size(), 3u);
    EXPECT_EQ(r.SharedMaterials()[0], m0);
    EXPECT_EQ(r.SharedMaterials()[1], glow);
    EXPECT_EQ(r.SharedMaterials()[2], m2);
}

TEST_F(MeshRendererTest, PropertyOverrideWinsOverTheSharedMaterial) {
    const auto red = Fill("Red", {1, 0, 0, 1});
    MeshRenderer& r = Renderer("target");
    EXPECT_EQ(r.DrawColor(), glm::vec4(1.0f)) << "no material draws white";
    r.SetSharedMaterial(red);
    MaterialPropertyBlock block;
    r.GetPropertyBlock(block);
    block.SetColor("_BaseColor", {0, 1, 0, 1});
    r.SetPropertyBlock(block);
    EXPECT_EQ(r.DrawColor(), glm::vec4(0, 1, 0, 1));
    // The override belongs to the renderer; the shared material keeps its red and other users of
    // it would still draw red.
    EXPECT_EQ(red->MainColor(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(r.ToMeshInstance().color, glm::vec4(0, 1, 0, 1));
}

TEST_F(MeshRendererTest, WorldBoundsFollowTheTransform) {
    struct Case {
        MeshKind mesh;
        glm::vec3 scale;
        float yaw;
        glm::vec3 size;
    };
    // A unit square turned by 45 degrees is as wide as its diagonal, 2 * sqrt(0.5), about 1.414.
    const float diagonal = 2.0f * std::sqrt(0.5f);
    for (const Case& c : {Case{MeshKind::Cube, {1, 1, 1}, 0, {1, 1, 1}},
                          Case{MeshKind::Cube, {2, 3, 4}, 0, {2, 3, 4}},
                          Case{MeshKind::Cube, {1, 1, 1}, 45, {diagonal, 1, diagonal}},
                          Case{MeshKind::Quad, {4, 1, 2}, 0, {4, 0, 2}}}) {
        MeshRenderer& r = Renderer("r");
        r.mesh = c.mesh;
        r.GetTransform().SetPosition({5, 1, -3});
        r.GetTransform().SetLocalScale(c.scale);
        r.GetTransform().SetEulerAngles({0, c.yaw, 0});
        const Bounds b = r.WorldBounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(b.Size()[axis], c.size[axis], 1e-4f) << "axis " << axis;
            // The meshes are centred on their origin, so scale and turn must leave the centre at
            // the object's position.
            EXPECT_NEAR(b.Center()[axis], glm::vec3(5, 1, -3)[axis], 1e-4f);
        }
    }
}

}  // namespace
}  // namespace cf
