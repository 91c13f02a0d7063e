#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WorldMapFixture.h"
#include "content/templates/WorldMapTemplates.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "worldmap/StateController.h"

namespace cf::test {
namespace {

// The three colours differ from one another in red, green and blue, so a mix-up shows in more than
// one channel.
constexpr glm::vec4 kUnowned{0.8f, 0.8f, 0.8f, 1.0f};
constexpr glm::vec4 kRed{0.9f, 0.1f, 0.1f, 1.0f};
constexpr glm::vec4 kBlue{0.1f, 0.2f, 0.9f, 1.0f};

// Each call makes a new object, and the tests compare owners by pointer, so equality means the
// very reference that was passed in.
PlayerReferencePtr Owner(int id, glm::vec4 fill) {
    PlayerReferenceData data;
    data.id = id;
    data.stateFillColor = fill;
    return std::make_shared<GameplayPlayerReference>(std::move(data));
}

/// A map of three regions built from the template: two unowned, one blue from the start.
class StateControllerTest : public ::testing::Test, public WorldMapLevel {
protected:
    StateControllerTest() {
        WorldMapLook look;
        look.unownedColor = kUnowned;
        // Has to be set before the calls to Region, which look the children up in it.
        map = &engine.Instantiate(
            MakeWorldMapTemplate({{.name = "North", .position = {0.0f, 0.0f, 2.0f}},
                                  {.name = "South", .position = {0.0f, 0.0f, -2.0f}},
                                  {.name = "East", .position = {2.0f, 0.0f, 0.0f}, .owner = blue}},
                                 look),
            nullptr);
        north = Region("North");
        south = Region("South");
        east = Region("East");
        Step();
    }

    StateController* Region(const std::string& name) const {
        return map->FindChild(name)->GetComponent<StateController>();
    }
    // The parameter must exist on the fill material, since the result is dereferenced without a
    // check.
    static glm::vec4 Color(const StateController& s, std::string_view parameter) {
        return *s.FillMaterial()->GetColor(parameter);
    }
    static float Distance(const StateController& s) {
        return *s.FillMaterial()->GetFloat(StateController::kFillDistance);
    }
    static void ExpectColor(glm::vec4 actual, glm::vec4 expected) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(actual[i], expected[i]);
        }
    }

    // Both owners are initialised before the constructor body runs, which already hands blue to
    // the template.
    PlayerReferencePtr red = Owner(0, kRed);
    PlayerReferencePtr blue = Owner(1, kBlue);
    GameObject* map = nullptr;
    StateController* north = nullptr;
    StateController* south = nullptr;
    StateController* east = nullptr;
};

TEST_F(StateControllerTest, TemplateNamesTheRegionsAndFindsTheirFillSurface) {
    EXPECT_EQ(north->StateName(), "North");
    ASSERT_NE(north->InfillRenderer(), nullptr);
    EXPECT_EQ(north->InfillRenderer()->GetGameObject().Name(), "Inside");
    EXPECT_NE(north->GetGameObject().FindChild("North - Cubes Empty"), nullptr);
    EXPECT_EQ(north->Reference(), nullptr);
    // An owner given to the template shows at once.
    EXPECT_EQ(east->Reference(), blue);
    ExpectColor(Color(*east, StateController::kBaseColor), kBlue);
    EXPECT_FLOAT_EQ(Distance(*east), StateController::kInstantFill);
}

TEST_F(StateControllerTest, AuthoringDefaultsFillOnlyWhatIsMissing) {
    struct Case {
        const char* name;
        std::string stateName;
        std::vector<std::string> children;
        std::string expectedName;
        std::string expectedRenderer;
    };
    // An empty state name is taken from the object, an authored one is kept. The fill renderer is
    // a child with "inside" in its name, wherever it stands and in either spelling shown; of two
    // candidates the first listed is expected. Without such a child the renderer stays null,
    // written here as an empty string.
    const std::vector<Case> cases = {
        {"all from the object",
         "",
         {"Border", "region_inside_mesh", "Cubes Empty"},
         "Tile",
         "region_inside_mesh"},
        {"authored name kept", "Capital", {"Inside", "INSIDE2"}, "Capital", "Inside"},
        {"no inside child", "", {"Border"}, "Tile", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& tile = engine.CreateObject("Tile");
        for (const std::string& child : c.children) {
            engine.CreateObject(child, &tile).AddComponent<MeshRenderer>();
        }
        StateController& state = tile.AddComponent<StateController>(c.stateName);
        state.ApplyAuthoringDefaults();
        EXPECT_EQ(state.StateName(), c.expectedName);
        EXPECT_EQ(state.InfillRenderer() != nullptr ? state.InfillRenderer()->GetGameObject().Name()
                                                    : std::string(),
                  c.expectedRenderer);
        // The defaults have already been applied, so the child may go by its old name or its new
        // one. Looking for both tells whether this case has such a child at all; if it has, it
        // must now carry the region's name in front.
        const bool hadEmpty = tile.FindChild("Cubes Empty") != nullptr ||
                              tile.FindChild(c.expectedName + " - Cubes Empty") != nullptr;
        if (hadEmpty) {
            EXPECT_NE(tile.FindChild(c.expectedName + " - Cubes Empty"), nullptr);
        }
        engine.Destroy(&tile);
        // Lets the removal take effect before the next case creates another "Tile".
        Step();
    }
}

TEST_F(StateControllerTest, InstantActivationShowsTheOwnersColourAtOnce) {
    Task<> activation = north->ActivateState(red, true);
    // No frame has run: an instant activation finishes inside the call.
    EXPECT_TRUE(activation.IsDone());
    EXPECT_EQ(north->Reference(), red);
    ExpectColor(Color(*north, StateController::kBaseColor), kRed);
    ExpectColor(Color(*north, StateController::kOffColor), kRed);
    EXPECT_FLOAT_EQ(Distance(*north), 50.0f);
}

TEST_F(StateControllerTest, AnimatedActivationSpreadsTheNewColourOverTheOldInOneSecond) {
    // Gives the region an old colour other than the unowned one. This task is already done on
    // return, so nothing is lost by dropping it.
    north->ActivateState(blue, true);
    Task<> takeover = north->ActivateState(red, false);
    // The owner changes first; the old colour stays beside the new one during the fill.
    EXPECT_EQ(north->Reference(), red);
    ExpectColor(Color(*north, StateController::kBaseColor), kRed);
    ExpectColor(Color(*north, StateController::kOffColor), kBlue);
    EXPECT_FLOAT_EQ(Distance(*north), 0.0f);

    RunFor(0.5f);
    // The distance goes from 0 to 25 in one second, so half-way is 12.5. The tolerance of 0.5
    // stands for 0.02 seconds of frame time.
    EXPECT_NEAR(Distance(*north), 12.5f, 0.5f) << "linear";
    EXPECT_FALSE(takeover.IsDone());
    ExpectColor(Color(*north, StateController::kOffColor), kBlue);

    RunFor(0.55f);
    EXPECT_TRUE(takeover.IsDone());
    // An animated fill ends at 25, an instant one at 50. The off colour takes the new owner's
    // colour at the end; changed earlier, the old colour would vanish in the middle of the fill.
    EXPECT_FLOAT_EQ(Distance(*north), 25.0f);
    ExpectColor(Color(*north, StateController::kOffColor), kRed);
}

TEST_F(StateControllerTest, RegionsSharingAnAuthoredMaterialAreColouredApart) {
    // Both regions start from the same material object, so writing to it would colour them
    // together. Each therefore gets a fill material of its own, and the authored one keeps the
    // unowned colour.
    const std::shared_ptr<Material> authored = south->InfillRenderer()->SharedMaterial();
    ASSERT_EQ(authored, north->InfillRenderer()->SharedMaterial());
    north->ActivateState(red, true);
    // This fills over time like an animated activation, hence the wait of more than a second and
    // the distance of 25 below.
    south->ColorizeState(kBlue);
    RunFor(1.1f);
    EXPECT_NE(north->FillMaterial(), south->FillMaterial());
    ExpectColor(Color(*north, StateController::kBaseColor), kRed);
    ExpectColor(Color(*south, StateController::kBaseColor), kBlue);
    ExpectColor(*authored->GetColor(StateController::kBaseColor), kUnowned);
    EXPECT_FLOAT_EQ(Distance(*north), 50.0f);
    EXPECT_FLOAT_EQ(Distance(*south), 25.0f);
}

TEST_F(StateControllerTest, RegionWithoutFillSurfaceSaysSoAndEndsItsSequence) {
    LogCapture log;
    StateController& bare = engine.CreateObject("Bare").AddComponent<StateController>();
    Task<> activation = bare.ActivateState(red, false);
    // With nothing to fill, even an animated activation must end at once, or whoever awaits it
    // would hang. The owner is still recorded.
    EXPECT_TRUE(activation.IsDone());
    EXPECT_EQ(bare.Reference(), red);
    EXPECT_TRUE(log.Contains("Region 'Bare' has no fill renderer"));
}

}  // namespace
}  // namespace cf::test
