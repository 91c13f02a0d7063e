#include "content/templates/WorldMapTemplates.h"

#include <string>
#include <utility>

#include "content/templates/MeshBuilder.h"
#include "content/templates/Palette.h"
#include "content/templates/SortOrder.h"
#include "content/templates/UiBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Animator.h"
#include "platform/scene/AnimatorController.h"
#include "platform/scene/Camera.h"
#include "platform/scene/CameraBrain.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/VirtualCamera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "screens/AnimatorPose.h"
#include "worldmap/CameraControl.h"
#include "worldmap/RegionFillView.h"
#include "worldmap/RegionMarker.h"
#include "worldmap/StateController.h"
#include "worldmap/TransitionCanvas.h"
#include "worldmap/VSCanvas.h"
#include "worldmap/WorldMapExitCanvas.h"

namespace cf {

namespace {

std::shared_ptr<Material> FillMaterial(const WorldMapLook& look) {
    auto material = std::make_shared<Material>("RegionFill");
    material->DeclareColor(StateController::kBaseColor, look.unownedColor);
    material->DeclareColor(StateController::kOffColor, look.unownedColor);
    material->DeclareFloat(StateController::kFillDistance, 0.0f);
    return material;
}

std::shared_ptr<Material> HsvMaterial(std::string name) {
    auto material = std::make_shared<Material>(std::move(name));
    material->DeclareFloat(VSCanvas::kHueShift, 0.0f);
    material->DeclareFloat(VSCanvas::kSaturation, 1.0f);
    return material;
}

/// A star and "earned/of" under the tile's name. A child of the map, not of the turned tile,
/// so that it lies straight below the name.
void AddRegionStars(GameObject& map, const WorldMapRegionLook& region, const WorldMapLook& look) {
    const glm::vec3 line =
        region.position + glm::vec3(0.0f, look.tileHeight + 0.05f, -0.2f * region.size);
    GameObject& icon =
        Part(map, region.name + " StarIcon", line + glm::vec3(-0.08f * region.size, 0.0f, 0.0f),
             glm::vec3(0.1f * region.size));
    auto& star = icon.AddComponent<Image>();
    star.sprite = "Star";
    star.color = region.stars > 0 ? kGold : kMutedInk;
    star.raycastTarget = false;
    GameObject& count =
        Part(map, region.name + " Stars", line + glm::vec3(0.05f * region.size, 0.0f, 0.0f));
    Label(count, std::to_string(region.stars) + "/" + std::to_string(region.starsOf), 18.0f, kInk,
          true);
}

/// The next battle's region: a gold ring breathing under the tile and its levels won over the
/// name.
void AddCurrentMarker(GameObject& map, const WorldMapRegionLook& region, const WorldMapLook& look) {
    GameObject& ring = Part(map, region.name + " Marker",
                            region.position + glm::vec3(0.0f, -0.3f * look.tileHeight, 0.0f),
                            glm::vec3(region.size * 1.22f, look.tileHeight, region.size * 1.22f));
    ring.GetTransform().SetEulerAngles({0.0f, look.tileTurnDegrees, 0.0f});
    AddMesh(ring, MeshKind::Cylinder, MakeMaterial("RegionMarker", kGold));
    ring.AddComponent<RegionMarker>();
    GameObject& won =
        Part(map, region.name + " LevelsWon",
             region.position + glm::vec3(0.0f, look.tileHeight + 0.05f, 0.22f * region.size));
    Label(won, std::to_string(region.levelsWon) + "/" + std::to_string(region.levels), 18.0f, kInk,
          true);
}

void AddRegion(GameObject& map, const WorldMapRegionLook& region, const WorldMapLook& look,
               const std::shared_ptr<Material>& fill, const std::shared_ptr<Material>& border) {
    GameObject& object = Part(map, region.name, region.position);
    object.GetTransform().SetEulerAngles({0.0f, look.tileTurnDegrees, 0.0f});

    GameObject& rim = Part(object, "Border", glm::vec3(0.0f),
                           glm::vec3(region.size, look.tileHeight, region.size));
    AddMesh(rim, MeshKind::Cylinder, border);

    // Slightly smaller and higher than the border, which shows as an outline around it.
    const glm::vec3 insideScale{region.size * 0.9f, look.tileHeight * 0.25f, region.size * 0.9f};
    GameObject& inside =
        Part(object, "Inside", glm::vec3(0.0f, look.tileHeight * 0.5f, 0.0f), insideScale);
    AddMesh(inside, MeshKind::Cylinder, fill);
    // The colour being replaced, under the fill as it spreads.
    GameObject& under = Part(object, "Under", glm::vec3(0.0f, look.tileHeight * 0.45f, 0.0f),
                             insideScale * glm::vec3(1.0f, 0.9f, 1.0f));
    MeshRenderer& underRenderer =
        AddMesh(under, MeshKind::Cylinder, MakeMaterial("RegionUnder", look.unownedColor));

    Child(object, "Cubes Empty");
    // The region's name stands over its tile, drawn at the tile's screen point.
    GameObject& label = Part(object, "NameLabel", glm::vec3(0.0f, look.tileHeight + 0.05f, 0.0f));
    Label(label, region.name, 18.0f, kInk, true);
    if (region.starsOf > 0) {
        AddRegionStars(map, region, look);
    }
    if (region.current) {
        AddCurrentMarker(map, region, look);
    }
    StateController& state = object.AddComponent<StateController>(region.name);
    state.ApplyAuthoringDefaults();
    object.AddComponent<RegionFillView>(&state, &underRenderer, insideScale);
    if (region.owner != nullptr) {
        state.ActivateState(region.owner, true);
    }
}

VirtualCamera& AddView(GameObject& root, std::string name, glm::vec3 position, glm::vec3 angles,
                       float fieldOfView) {
    GameObject& object = Child(root, std::move(name));
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles(angles);
    VirtualCamera& view = object.AddComponent<VirtualCamera>();
    view.fieldOfView = fieldOfView;
    return view;
}

Ref<ParticleSystem> AddConfetti(GameObject& root, std::string name, glm::vec3 position,
                                glm::vec4 colour) {
    GameObject& object = Child(root, std::move(name));
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    ParticleSystem& confetti = object.AddComponent<ParticleSystem>();
    confetti.playOnAwake = false;
    confetti.duration = 0.5f;
    confetti.burstCount = 60;
    confetti.emissionRate = 0.0f;
    confetti.startLifetime = 2.0f;
    confetti.startSpeed = 9.0f;
    confetti.startSize = 0.18f;
    confetti.startColor = colour;
    confetti.gravity = 9.0f;
    confetti.coneAngle = 35.0f;
    confetti.endAlpha = 0.0f;
    return Ref<ParticleSystem>(&confetti);
}

/// A label over a half of the versus screen.
Text& RegionLabel(GameObject& root, std::string name, float anchorY) {
    GameObject& object = Child(root, std::move(name));
    Place(object, {0.5f, anchorY}, {0.0f, 0.0f}, {480.0f, 80.0f});
    PlaceWide(object, {0.5f, anchorY < 0.5f ? 0.25f : 0.75f}, {0.0f, 0.0f}, {480.0f, 80.0f});
    return Label(object, "", 44.0f, kWhite, true);
}

}  // namespace

Template MakeWorldMapTemplate(std::vector<WorldMapRegionLook> regions, WorldMapLook look) {
    return Template("WorldMap", [regions = std::move(regions), look](GameObject& root) {
        const std::shared_ptr<Material> fill = FillMaterial(look);
        const std::shared_ptr<Material> border = MakeMaterial("RegionBorder", look.borderColor);
        for (const WorldMapRegionLook& region : regions) {
            AddRegion(root, region, look, fill, border);
        }
    });
}

Template MakeCameraControlTemplate(CameraRigLook look) {
    return Template("CameraControl", [look](GameObject& root) {
        GameObject& cameraObject = Child(root, "Main Camera");
        cameraObject.GetTransform().SetPosition(look.inGamePosition);
        cameraObject.GetTransform().SetEulerAngles(look.inGameAngles);
        cameraObject.AddComponent<Camera>().fieldOfView = look.fieldOfView;
        CameraBrain& brain = cameraObject.AddComponent<CameraBrain>();
        brain.defaultBlend = {BlendStyle::EaseInOut, look.blendTime};
        // Views still change while the game is paused (an upgrade offer, the colour choice).
        brain.ignoreTimeScale = true;

        VirtualCamera& inGame =
            AddView(root, "CM InGame", look.inGamePosition, look.inGameAngles, look.fieldOfView);
        VirtualCamera& endGame =
            AddView(root, "CM EndGame", look.endGamePosition, look.endGameAngles, look.fieldOfView);
        endGame.SetEnabled(false);
        if (look.field) {
            inGame.GetGameObject().AddComponent<FieldFraming>(*look.field);
            FieldFramingSettings whole = *look.field;
            whole.topReserve = 0.0f;
            whole.wideTopReserve = 0.0f;
            endGame.GetGameObject().AddComponent<FieldFraming>(whole);
        }

        CameraControlSettings settings;
        settings.allDetails = {{CameraState::InGame, Ref<VirtualCamera>(&inGame)},
                               {CameraState::EndGame, Ref<VirtualCamera>(&endGame)}};
        const glm::vec3 side{2.5f, 0.0f, 0.0f};
        settings.confettiSystems = {AddConfetti(root, "ConfettiLeft", look.confettiPosition - side,
                                                {1.0f, 0.82f, 0.25f, 1.0f}),
                                    AddConfetti(root, "ConfettiRight", look.confettiPosition + side,
                                                {0.35f, 0.85f, 1.0f, 1.0f})};
        root.AddComponent<CameraControl>(std::move(settings));
    });
}

std::shared_ptr<const AnimatorController> MakeVersusController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorController c;
        c.name = "Versus";
        AnimatorLayer layer;
        layer.states = {{.name = "Intro",
                         .duration = 1.6f,
                         .events = {{.name = "OnAnimationCompleted", .normalizedTime = 1.0f}}},
                        {.name = "Shown"}};
        layer.transitions = {{.from = "Intro", .to = "Shown", .exitTime = 1.0f}};
        layer.defaultState = "Intro";
        c.layers = {std::move(layer)};
        return std::make_shared<const AnimatorController>(std::move(c));
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> MakeTransitionController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorController c;
        c.name = "Transition";
        c.parameters = {{.name = "TransitionIn", .type = AnimatorParameterType::Trigger},
                        {.name = "TransitionOut", .type = AnimatorParameterType::Trigger}};
        const AnimatorEvent completed{.name = "OnTransitionCompleted", .normalizedTime = 1.0f};
        AnimatorLayer layer;
        layer.states = {{.name = "Clear"},
                        {.name = "Covering", .duration = 0.45f, .events = {completed}},
                        {.name = "Covered"},
                        {.name = "Uncovering", .duration = 0.45f, .events = {completed}}};
        layer.transitions = {
            {.to = "Covering", .conditions = {{.parameter = "TransitionIn"}}},
            {.to = "Uncovering", .conditions = {{.parameter = "TransitionOut"}}},
            {.from = "Covering", .to = "Covered", .exitTime = 1.0f},
            {.from = "Uncovering", .to = "Clear", .exitTime = 1.0f},
        };
        layer.defaultState = "Clear";
        c.layers = {std::move(layer)};
        return std::make_shared<const AnimatorController>(std::move(c));
    }();
    return controller;
}

Template MakeVSCanvasTemplate() {
    // Shared assets: every versus screen built from this recipe shows the same colours.
    VSCanvasParts materials{.turretBottomMaterial = HsvMaterial("VersusTurretBottom"),
                            .turretTopMaterial = HsvMaterial("VersusTurretTop"),
                            .backgroundBottomMaterial = HsvMaterial("VersusBackgroundBottom"),
                            .backgroundTopMaterial = HsvMaterial("VersusBackgroundTop")};
    return Template("VSCanvas", [materials](GameObject& root) {
        ScreenCanvas(root, sort_order::kVersus);
        VSCanvasParts parts = materials;
        parts.anim = &ScreenAnimator(root, MakeVersusController());
        Backdrop(root, "Dim", kDim, true);
        GameObject& top = Child(root, "TopHalf");
        Place(top, {0.5f, 0.3f}, {0.0f, 0.0f}, {1600.0f, 300.0f});
        // Landscape: each half takes its half of the height, the names in their middles.
        PlaceWide(top, {0.5f, 0.25f}, {0.0f, 0.0f}, {2600.0f, 250.0f});
        parts.topHalf = &Fill(top, kDim, 0.0f, false);
        GameObject& bottom = Child(root, "BottomHalf");
        Place(bottom, {0.5f, 0.7f}, {0.0f, 0.0f}, {1600.0f, 300.0f});
        PlaceWide(bottom, {0.5f, 0.75f}, {0.0f, 0.0f}, {2600.0f, 250.0f});
        parts.bottomHalf = &Fill(bottom, kDim, 0.0f, false);
        parts.topStateName = &RegionLabel(root, "TopStateName", 0.3f);
        GameObject& versus = Child(root, "Versus");
        Place(versus, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 90.0f});
        Label(versus, "VS", 72.0f, kWhite, true);
        parts.bottomStateName = &RegionLabel(root, "BottomStateName", 0.7f);
        root.AddComponent<VSCanvas>(std::move(parts));
        root.SetActive(false);
    });
}

Template MakeTransitionCanvasTemplate() {
    return Template("TransitionCanvas", [](GameObject& root) {
        ScreenCanvas(root, sort_order::kTransition);
        Animator& anim = ScreenAnimator(root, MakeTransitionController());
        GameObject& wipe = Child(root, "Wipe");
        Stretch(wipe);
        Fill(wipe, kWipe, 0.0f, false);
        AnimatorPose& pose = wipe.AddComponent<AnimatorPose>();
        pose.SetSource(&anim);
        pose.SetKeys({{.state = "Clear", .fromScale = 0.0f, .toScale = 0.0f},
                      {.state = "Covering", .fromScale = 0.0f, .toScale = 1.0f},
                      {.state = "Covered", .fromScale = 1.0f, .toScale = 1.0f},
                      {.state = "Uncovering", .fromScale = 1.0f, .toScale = 0.0f}});
        root.AddComponent<TransitionCanvas>(&anim);
    });
}

Template MakeWorldMapExitCanvasTemplate() {
    return Template("WorldMapExitCanvas", [](GameObject& root) {
        // No backdrop and no title of its own: the map's caption is the banner, and RESTART
        // takes the tap hint's place below the regions, so every tile shows in its colour.
        ScreenCanvas(root, sort_order::kChoiceScreen);
        GameObject& restart = Child(root, "RestartButton");
        Place(restart, {0.5f, 1.0f}, {0.0f, -112.0f}, {260.0f, 84.0f});
        PlaceWide(restart, {0.5f, 1.0f}, {0.0f, -56.0f}, {260.0f, 84.0f});
        Fill(restart, kAzure, 42.0f, true);
        GameObject& caption = Child(restart, "Label");
        Stretch(caption);
        Label(caption, "RESTART", 34.0f, kWhite, true);
        Button& button = restart.AddComponent<Button>();
        WorldMapExitCanvas& canvas = root.AddComponent<WorldMapExitCanvas>();
        CallOnClick(button, canvas, &WorldMapExitCanvas::OnRestartButtonPressed);
        root.SetActive(false);
    });
}

}  // namespace cf
