#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace cf {

/// Authored parts of a `TapFeedback`.
struct TapFeedbackSettings {
    /// The rings it reuses in turn, inactive until a tap shows one; on a canvas.
    std::vector<Ref<Image>> rings;
    /// Seconds a ring grows and fades, on unscaled time.
    float seconds = 0.35f;
    /// The ring's scale as it starts and as it ends.
    float fromScale = 0.4f;
    float toScale = 1.3f;
    /// The sound tag played with every ring.
    std::string tickTag = "BlockHit";
};

/// Answers every tap on the field at once: a ring grows and fades at the touch point and a
/// tick sounds, whether or not the tap captured anything. Taps on the UI and taps while the
/// game is paused paint nothing and get nothing.
class TapFeedback : public Component {
public:
    explicit TapFeedback(TapFeedbackSettings settings) : settings_(std::move(settings)) {}

    /// Shows the next ring at a screen pixel and plays the tick.
    void Show(glm::vec2 pixel);

protected:
    void OnUpdate() override;

private:
    TapFeedbackSettings settings_;
    std::vector<float> ages_;
    std::size_t next_ = 0;
};

}  // namespace cf
