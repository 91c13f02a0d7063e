#pragma once

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "arena/PlayerReferenceRegistry.h"
#include "content/templates/FlowScreenTemplates.h"
#include "core/GameManager.h"
#include "core/ProcessState.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiSystem.h"
#include "screens/ConstantCanvas.h"
#include "screens/FailGameCanvas.h"
#include "screens/PreGameCanvas.h"
#include "screens/SelectColorCanvas.h"
#include "screens/SuccessGameCanvas.h"
#include "screens/UICanvasManager.h"
#include "support/TestLevel.h"

namespace cf {

constexpr float kFrame = 1.0f / 60.0f;

/// Stands in for the HUD, which these tests only see opened and closed.
class StandInHud : public UICanvasElement {
public:
    void Activate() override { GetGameObject().SetActive(true); }
    void Deactivate() override { GetGameObject().SetActive(false); }
    CanvasType Type() const override { return CanvasType::InGameCanvas; }
};

/// Four colours, 0 to 3, each with its own UI colour.
inline std::shared_ptr<const PlayerReferenceRegistry> FourColors() {
    auto registry = std::make_shared<PlayerReferenceRegistry>();
    const std::vector<glm::vec4> tints = {{0.9f, 0.2f, 0.2f, 1.0f},
                                          {0.2f, 0.5f, 0.9f, 1.0f},
                                          {0.2f, 0.8f, 0.3f, 1.0f},
                                          {0.9f, 0.8f, 0.1f, 1.0f}};
    for (int i = 0; i < static_cast<int>(tints.size()); ++i) {
        PlayerReferenceData data;
        data.id = i;
        data.uiColor = tints[static_cast<std::size_t>(i)];
        registry->Set(i, std::make_shared<GameplayPlayerReference>(std::move(data)));
    }
    return registry;
}

/// Builds the screens of a level into the current scene: the manager with the HUD stand-in and
/// every screen of the flow, and the settings overlay beside them.
struct LevelScreens {
    UICanvasManager* manager = nullptr;
    SelectColorCanvas* selectColor = nullptr;
    SuccessGameCanvas* success = nullptr;
    FailGameCanvas* fail = nullptr;
    PreGameCanvas* preGame = nullptr;
    StandInHud* hud = nullptr;
    ConstantCanvas* overlay = nullptr;

    static LevelScreens Build(Engine& engine, const PlayerReferenceRegistry& colors) {
        LevelScreens s;
        GameObject& root = engine.CreateObject("Screens");
        s.manager = &root.AddComponent<UICanvasManager>();
        GameObject& hud = engine.CreateObject("InGameCanvas", &root);
        s.hud = &hud.AddComponent<StandInHud>();
        hud.SetActive(false);
        s.selectColor = engine.Instantiate(MakeSelectColorCanvasTemplate(colors), &root)
                            .GetComponent<SelectColorCanvas>();
        s.success = engine.Instantiate(MakeSuccessGameCanvasTemplate(), &root)
                        .GetComponent<SuccessGameCanvas>();
        s.fail =
            engine.Instantiate(MakeFailGameCanvasTemplate(), &root).GetComponent<FailGameCanvas>();
        s.preGame =
            engine.Instantiate(MakePreGameCanvasTemplate(), &root).GetComponent<PreGameCanvas>();
        s.overlay =
            engine.Instantiate(MakeSettingsOverlayTemplate(), &root).GetComponent<ConstantCanvas>();
        s.manager->SetCanvases({s.hud, s.selectColor, s.success, s.fail, s.preGame});
        s.manager->SetConstantCanvas(s.overlay);
        return s;
    }
};

/// A level scene "Main" with the flow's screens; the game manager is made by the test.
class FlowTest : public test::LevelTest {
protected:
    FlowTest() {
        engine.Scenes().Register("SceneInitialization", nullptr);
        screens = LevelScreens::Build(engine, *colors);
    }

    /// A fresh process with no colour chosen yet and a new game manager past its first frame,
    /// which opens the colour screen.
    void StartWithoutColour() {
        ResetProcessState();
        Store().DeleteKey("PlayerColor");
        Store().DeleteKey("HasPlayerSelectedColor");
        AddGame();
        engine.Step(kFrame);
    }

    float TimeScale() { return engine.GetTime().TimeScale(); }
    SettingsStore& Store() { return engine.Settings(); }

    /// Presses the active button or toggle of that name, as a player's tap on it would.
    void Press(const std::string& name) {
        UiSelectable* target = Ui().FindActivePressable(name);
        ASSERT_NE(target, nullptr) << "no active pressable " << name;
        target->Press();
    }
    /// A pointer down and up at a screen pixel, then one frame.
    void Tap(glm::vec2 pixel) {
        engine.GetInput().PointerDown(pixel);
        engine.GetInput().PointerUp(pixel);
        engine.Step(kFrame);
    }
    glm::vec2 CentreOf(const std::string& name) {
        GameObject* object = engine.FindObject(name);
        EXPECT_NE(object, nullptr) << name;
        return object != nullptr ? UiRect::PixelRectOf(*object).Center() : glm::vec2(0.0f);
    }
    std::vector<std::string> StackNames() const {
        std::vector<std::string> names;
        for (UICanvasElement* canvas : screens.manager->CurrentCanvasStack()) {
            names.emplace_back(CanvasTypeName(canvas->Type()));
        }
        return names;
    }

    std::shared_ptr<const PlayerReferenceRegistry> colors = FourColors();
    LevelScreens screens;
};

}  // namespace cf
