#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/frame/FrameBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFrame.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace cf {
namespace {

/// A row of cube renderers, each under a holder object as the arena builds them, and a frame
/// built once so that the batch starts uploaded.
class FrameBuilderTest : public ::testing::Test {
protected:
    FrameBuilderTest() {
        engine.Scenes().Register("Main", nullptr);
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
        grey->DeclareColor(Material::kBaseColor, {0.5f, 0.5f, 0.5f, 1.0f});
        red->DeclareColor(Material::kBaseColor, {1.0f, 0.0f, 0.0f, 1.0f});
        // Cube i has its holder at (i, 0, 0) and its drawn child one unit lower, so it must appear
        // at (i, -1, 0). The x position thus identifies a cube in the tests.
        for (int i = 0; i < 4; ++i) {
            GameObject& holder = engine.CreateObject("Cube");
            holder.GetTransform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
            GameObject& gfx = engine.CreateObject("GFX", &holder);
            gfx.GetTransform().SetLocalPosition({0.0f, -1.0f, 0.0f});
            MeshRenderer& r = gfx.AddComponent<MeshRenderer>();
            r.SetSharedMaterial(grey);
            holders.push_back(&holder);
            renderers.push_back(&r);
        }
        Build();
    }

    void Build() {
        // The previous frame is closed before the next build, so that the dirty ranges read
        // afterwards belong to the new build.
        frame.EndFrame();
        builder.Build(engine, frame);
    }
    const CubeBatch& Batch() const { return frame.cubeBatches.front(); }
    /// The drawn cubes (hidden slots left out), by x.
    std::vector<CubeInstance> Cubes() const {
        std::vector<CubeInstance> out;
        for (const CubeInstance& c : Batch().instances) {
            // A hidden cube keeps its slot in the instance list with a scale of zero, so the size
            // of that list is not the number of drawn cubes.
            if (c.scale != glm::vec3(0.0f)) {
                out.push_back(c);
            }
        }
        std::ranges::sort(out,
                          [](const auto& a, const auto& b) { return a.position.x < b.position.x; });
        return out;
    }
    int DirtyInstances() const {
        int n = 0;
        for (const InstanceRange& r : Batch().dirty) {
            n += r.count;
        }
        return n;
    }

    // The engine is declared first and so destroyed last. The object and renderer pointers below
    // don't own anything and must not be used after their object is destroyed.
    Engine engine;
    std::shared_ptr<Material> grey = std::make_shared<Material>("Grey");
    std::shared_ptr<Material> red = std::make_shared<Material>("Red");
    std::vector<GameObject*> holders;
    std::vector<MeshRenderer*> renderers;
    FrameBuilder builder;
    RenderFrame frame;
};

TEST_F(FrameBuilderTest, CubesDrawAtTheirWorldPlaceAndOnlyChangesAreMarked) {
    ASSERT_EQ(Cubes().size(), 4u);
    EXPECT_EQ(Cubes()[2].position, glm::vec3(2.0f, -1.0f, 0.0f));
    EXPECT_EQ(Cubes()[2].color, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));

    Build();
    EXPECT_EQ(DirtyInstances(), 0) << "nothing changed";

    holders[1]->GetTransform().SetPosition({1.0f, 3.0f, 0.0f});  // the parent moves
    renderers[3]->SetSharedMaterial(red);                        // a capture
    Build();
    // One instance for the cube whose parent moved and one for the cube that changed material.
    EXPECT_EQ(DirtyInstances(), 2);
    // The holder's height of 3 plus the child's offset of -1 gives 2.
    EXPECT_EQ(Cubes()[1].position, glm::vec3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(Cubes()[3].color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));

    grey->SetMainColor({0.0f, 0.0f, 1.0f, 1.0f});  // a shared material shows everywhere
    Build();
    EXPECT_EQ(Cubes()[0].color, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(Cubes()[3].color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(FrameBuilderTest, HiddenTurnedAndDestroyedCubesLeaveTheBatch) {
    holders[0]->SetActive(false);
    renderers[1]->SetEnabled(false);
    holders[2]->GetTransform().SetRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
    Build();
    // Cube 0 is hidden through its inactive parent, cube 1 through its disabled renderer, and cube
    // 2 has left the batch because it is turned. Cube 3 remains.
    ASSERT_EQ(Cubes().size(), 1u);
    EXPECT_EQ(Cubes()[0].position.x, 3.0f);
    ASSERT_EQ(frame.meshes.size(), 1u) << "a turned cube is drawn as a mesh of its own";
    // Column 3 of the matrix is the translation. Turning the holder about y leaves the child's
    // offset along y as it was.
    EXPECT_EQ(frame.meshes[0].model[3], glm::vec4(2.0f, -1.0f, 0.0f, 1.0f));

    holders[0]->SetActive(true);
    holders[2]->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    Destroy(holders[3]);
    // A step of zero time lets the destruction take effect without moving the clock.
    engine.Step(0.0f);
    Build();
    // Cubes 0 and 2 are back, cube 1 is still disabled and cube 3 is gone.
    ASSERT_EQ(Cubes().size(), 2u);
    EXPECT_EQ(Cubes()[0].position.x, 0.0f);
    EXPECT_EQ(Cubes()[1].position.x, 2.0f);
    EXPECT_TRUE(frame.meshes.empty());
}

TEST_F(FrameBuilderTest, ImagesOutsideCanvasesStandInTheWorldUntilPutUnderOne) {
    GameObject& pad = engine.CreateObject("Pad");
    pad.AddComponent<Image>();
    GameObject& screen = engine.CreateObject("Screen");
    screen.AddComponent<Canvas>();
    Build();
    EXPECT_EQ(frame.meshes.size(), 1u);

    pad.GetTransform().SetParent(&screen);
    Build();
    EXPECT_TRUE(frame.meshes.empty());
    EXPECT_EQ(frame.ui.size(), 1u);
}

}  // namespace
}  // namespace cf
