#include <gtest/gtest.h>

#include "arena/GraphicsController.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "support/TestLevel.h"

namespace cf::test {
namespace {

TEST(ColouringTest, ProjectilePoolTagAndBulletFallback) {
    EXPECT_EQ(MakeColour(12)->ProjectileResourceString(), "Projectile_12");
    EXPECT_EQ(MakeColour(-1)->ProjectileResourceString(), "Projectile_-1");
    const auto colour = MakeColour(3);
    // No bullet material is set by `MakeColour`, so the getter falls back to the main material.
    EXPECT_EQ(colour->BulletColor(), colour->GetMaterial());
}

TEST(ColouringTest, ControllerPaintsOnlyItsSlotsAndFollowsTheFlag) {
    ResetProcessState();
    Engine engine;
    engine.Scenes().Register("Main", nullptr);
    engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
    GameObject& object = engine.CreateObject("Turret");
    auto& renderer = object.AddComponent<MeshRenderer>();
    const auto a = std::make_shared<Material>("A");
    const auto b = std::make_shared<Material>("B");
    const auto c = std::make_shared<Material>("C");
    renderer.SetSharedMaterials({a, b, c});
    auto& flag = engine.CreateObject("Flag", &object).AddComponent<Image>();
    auto& tinted = engine.CreateObject("Tint", &object).AddComponent<Image>();
    GraphicsSettings settings;
    // Names the middle of three slots; its neighbours A and C must come through unchanged.
    settings.glowColorRenderDetails = {{&renderer, 1}};
    settings.allUIDisplayImages = {&tinted};
    settings.displayFlag = &flag;
    auto& controller = object.AddComponent<GraphicsController>(settings);

    PlayerReferenceData noFlag;
    noFlag.bulletColor = std::make_shared<Material>("Glow");
    noFlag.uiColor = {0.2f, 0.3f, 0.4f, 1.0f};
    const GameplayPlayerReference plain(noFlag);
    controller.ColorizeThis(plain);
    EXPECT_EQ(renderer.SharedMaterials(),
              (std::vector<std::shared_ptr<Material>>{a, plain.BulletColor(), c}));
    EXPECT_EQ(tinted.color, noFlag.uiColor);
    EXPECT_FALSE(flag.Enabled());

    PlayerReferenceData withFlag = noFlag;
    withFlag.displayFlag = "FlagRed";
    // The colour is a temporary that is gone after this statement, so the checks below rely on
    // what the controller kept.
    controller.ColorizeThis(GameplayPlayerReference(withFlag));
    EXPECT_TRUE(flag.Enabled());
    EXPECT_EQ(flag.sprite, "FlagRed");

    LogCapture log;
    // Slots run from 0 to 2, so 3 is one past the end: a message is logged and the materials stay
    // as they were.
    RendererDetail{&renderer, 3}.SetMaterial(a);
    EXPECT_TRUE(log.Contains("has no material slot 3"));
    EXPECT_EQ(renderer.SharedMaterials()[2], c);
}

}  // namespace
}  // namespace cf::test
