/*
 * Records voices in two places: a history of starts, which stopping does not touch, and a map of
 * live voices that follows volume and pitch changes until the stop. The history thus shows the
 * settings a voice started with, the map its current ones.
 */
#include "platform/audio/RecordingAudioBackend.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"

namespace cf {

void RecordingAudioBackend::StartVoice(VoiceId voice, const AudioClip& clip,
                                       const VoiceSettings& settings) {
    started_.Push({voice, clip.name, settings});
    live_[voice] = settings;
}

void RecordingAudioBackend::StopVoice(VoiceId voice) {
    live_.erase(voice);
}

void RecordingAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
    // Uses find because indexing would add an entry for a voice that was already stopped.
    if (auto it = live_.find(voice); it != live_.end()) {
        it->second.volume = volume;
    }
}

void RecordingAudioBackend::SetVoicePitch(VoiceId voice, float pitch) {
    if (auto it = live_.find(voice); it != live_.end()) {
        it->second.pitch = pitch;
    }
}

std::vector<std::string> RecordingAudioBackend::StartedClips() const {
    std::vector<std::string> out;
    for (const Started& s : started_.Entries()) {
        out.push_back(s.clip);
    }
    return out;
}

// Counts by clip name, so different clips sharing a name are counted together.
std::size_t RecordingAudioBackend::CountStarted(const std::string& clip) const {
    return static_cast<std::size_t>(
        std::count_if(started_.Entries().begin(), started_.Entries().end(),
                      [&clip](const Started& s) { return s.clip == clip; }));
}

}  // namespace cf
