#include "content/scenes/BootScene.h"

#include "content/templates/SortOrder.h"
#include "content/templates/UiBuilder.h"
#include "core/LoadScreenControl.h"
#include "core/SceneLoadManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace cf {
namespace {

/// Opens the boot scene at the first frame, as a phone opens its first scene.
class SplashLoader : public Component {
protected:
    void OnStart() override {
        Engine::Current().Scenes().LoadAsync(SceneLoadManager::kBootScene, LoadSceneMode::Single);
    }
};

}  // namespace

void BuildSplashScene(Scene& /*scene*/) {
    Engine::Current().CreateObject("Splash").AddComponent<SplashLoader>();
}

void BuildBootScene(Scene& /*scene*/, const BootSettings& settings) {
    Engine& engine = Engine::Current();
    engine.CreateObject("SceneLoadManager").AddComponent<SceneLoadManager>(settings);

    GameObject& canvasObject = engine.CreateObject("LoadScreen");
    canvasObject.AddComponent<UiRect>();
    canvasObject.AddComponent<Canvas>().sortOrder = sort_order::kLoading;
    Backdrop(canvasObject, "Background", {0.93f, 0.95f, 0.99f, 1.0f}, true);

    GameObject& title = Child(canvasObject, "Title");
    Place(title, {0.5f, 0.4f}, {0.0f, 0.0f}, {480.0f, 90.0f});
    Text& text = title.AddComponent<Text>();
    text.text = "Chromafield";
    text.fontSize = 64.0f;
    text.bold = true;
    text.color = {0.25f, 0.29f, 0.40f, 1.0f};

    GameObject& bar = Child(canvasObject, "LoadingBar");
    Place(bar, {0.5f, 0.62f}, {0.0f, 0.0f}, {360.0f, 22.0f});
    Fill(bar, {0.80f, 0.84f, 0.92f, 1.0f}, 11.0f, true);
    GameObject& fill = Child(bar, "Fill");
    // The bar grows from its left edge.
    UiRect& fillRect = Stretch(fill);
    fillRect.anchorMax = {0.0f, 1.0f};
    fillRect.pivot = {0.0f, 0.5f};
    Fill(fill, {0.33f, 0.66f, 0.98f, 1.0f}, 11.0f, true);
    Slider& slider = bar.AddComponent<Slider>();
    slider.SetFillRect(&fillRect);
    canvasObject.AddComponent<LoadScreenControl>(&slider);
}

}  // namespace cf
