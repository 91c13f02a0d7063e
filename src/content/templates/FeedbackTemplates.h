#pragma once

#include <glm/vec2.hpp>

#include "feedback/SoundBank.h"
#include "platform/scene/Template.h"

namespace cf {

/// Authored mix of the game's sound: how loud each source plays and how far the cube click's
/// pitch wanders, so that a sweep of captures does not drone on one note.
struct FeedbackMix {
    float effectsVolume = 0.8f;
    float clickVolume = 0.35f;
    float musicVolume = 0.25f;
    glm::vec2 clickPitchRange{0.9f, 1.1f};
    SoundBankSettings sounds;
};

/// The sound manager with its effects source and cube click, its sounds synthesised when the
/// template is built. A single-load object: it keeps itself across scene loads.
Template MakeAudioManagerTemplate(FeedbackMix mix = {});
/// The haptics manager; a single-load object like the sound manager.
Template MakeHapticManagerTemplate();
/// The rings and the tick that answer every tap on the field: a canvas over the HUD and under
/// the other screens.
Template MakeTapFeedbackTemplate();

}  // namespace cf
