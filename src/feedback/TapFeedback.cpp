#include "feedback/TapFeedback.h"

#include <algorithm>

#include "feedback/AudioManager.h"
#include "platform/core/Ease.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"
#include "platform/ui/UiSystem.h"

namespace cf {

void TapFeedback::Show(glm::vec2 pixel) {
    if (settings_.rings.empty()) {
        return;
    }
    ages_.resize(settings_.rings.size(), settings_.seconds);
    // The early return above guarantees a divisor above zero. When taps outrun the fade, the turn
    // comes back to a ring still showing and restarts it.
    next_ %= settings_.rings.size();
    if (Image* ring = settings_.rings[next_].Get()) {
        ages_[next_] = 0.0f;
        ring->GetGameObject().SetActive(true);
        if (UiRect* rect = ring->GetGameObject().GetComponent<UiRect>()) {
            rect->SetScreenPosition(pixel);
        }
    }
    // Advances even past a missing ring, so one empty slot costs one visual and not the sound.
    ++next_;
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->AddSoundToQueue(settings_.tickTag);
    }
}

void TapFeedback::OnUpdate() {
    Engine& engine = Engine::Current();
    const Input& input = engine.GetInput();
    // The same taps that paint: a touch as it begins on a phone, a press of the button
    // elsewhere; none while paused or on the UI.
    const bool tapped =
        input.IsMobilePlatform()
            ? !input.Touches().empty() && input.Touches().front().phase == TouchPhase::Began
            : input.PointerPressedThisFrame();
    if (tapped && engine.GetTime().TimeScale() > 0.0f &&
        !Ui().IsPointerOverUi(input.PointerPosition())) {
        Show(input.PointerPosition());
    }
    // Read after `Show`, so a new ring already ages by this frame's step.
    const float dt = engine.GetTime().UnscaledDeltaTime();
    for (std::size_t i = 0; i < ages_.size(); ++i) {
        Image* ring = settings_.rings[i].Get();
        if (ring == nullptr || !ring->GetGameObject().ActiveSelf()) {
            continue;
        }
        ages_[i] += dt;
        const float t = std::clamp(ages_[i] / settings_.seconds, 0.0f, 1.0f);
        // Halfway through, the ease gives 0.875: with the defaults the scale is 0.4 + 0.9 × 0.875
        // = 1.19 while the opacity is 0.5. Growth is therefore mostly done before the ring fades
        // out.
        const float scale = settings_.fromScale + (settings_.toScale - settings_.fromScale) *
                                                      ApplyEase(Ease::OutCubic, t);
        ring->GetTransform().SetLocalScale({scale, scale, 1.0f});
        ring->color.w = 1.0f - t;
        if (t >= 1.0f) {
            ring->GetGameObject().SetActive(false);
        }
    }
}

}  // namespace cf
