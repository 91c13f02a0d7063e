#include "content/BootScene.h"

#include "core/LoadScreenControl.h"
#include "core/SceneLoadManager.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/UiRect.h"

namespace cf {
namespace {

/// Opens the boot scene at the first frame, as a phone opens its first scene.
class SplashLoader : public Component {
protected:
    void OnStart() override {
        // Requested from the first frame and not from the builder, so the splash scene is complete
        // before its replacement is asked for.
        Engine::Current().Scenes().LoadAsync(SceneLoadManager::kBootScene, LoadSceneMode::Single);
    }
};

GameObject& UiObject(Engine& engine, const char* name, GameObject& parent, glm::vec2 anchorMin,
                     glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size) {
    GameObject& o = engine.CreateObject(name, &parent);
    UiRect& rect = o.AddComponent<UiRect>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return o;
}

}  // namespace

void BuildSplashScene(Scene& /*scene*/) {
    Engine::Current().CreateObject("Splash").AddComponent<SplashLoader>();
}

void BuildBootScene(Scene& /*scene*/, const BootSettings& settings) {
    Engine& engine = Engine::Current();
    engine.CreateObject("SceneLoadManager").AddComponent<SceneLoadManager>(settings);

    GameObject& canvasObject = engine.CreateObject("LoadScreen");
    canvasObject.AddComponent<UiRect>();
    canvasObject.AddComponent<Canvas>().sortOrder = 100;
    GameObject& background =
        UiObject(engine, "Background", canvasObject, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    background.AddComponent<Image>().color = {0.93f, 0.95f, 0.99f, 1.0f};

    GameObject& title =
        UiObject(engine, "Title", canvasObject, {0.5f, 0.4f}, {0.5f, 0.4f}, {0, 0}, {480, 90});
    Text& text = title.AddComponent<Text>();
    text.text = "Chromafield";
    text.fontSize = 64.0f;
    text.bold = true;
    text.color = {0.25f, 0.29f, 0.40f, 1.0f};

    GameObject& bar = UiObject(engine, "LoadingBar", canvasObject, {0.5f, 0.62f}, {0.5f, 0.62f},
                               {0, 0}, {360, 22});
    Image& track = bar.AddComponent<Image>();
    track.color = {0.80f, 0.84f, 0.92f, 1.0f};
    track.cornerRadius = 11.0f;
    GameObject& fill = UiObject(engine, "Fill", bar, {0, 0}, {0, 1}, {0, 0}, {0, 0});
    Image& fillImage = fill.AddComponent<Image>();
    fillImage.color = {0.33f, 0.66f, 0.98f, 1.0f};
    fillImage.cornerRadius = 11.0f;
    fill.GetComponent<UiRect>()->pivot = {0.0f, 0.5f};
    Slider& slider = bar.AddComponent<Slider>();
    slider.SetFillRect(fill.GetComponent<UiRect>());
    canvasObject.AddComponent<LoadScreenControl>(&slider);
}

}  // namespace cf
