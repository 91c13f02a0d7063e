#include "platform/web/WebAudioBackend.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavDecoder.h"
#include "platform/core/Log.h"

// The page's side lives on Module.cfAudio: the context (made on the player's first gesture),
// the master gain, the buffers by id and the playing voices by id.
EM_JS(int, cf_audio_prepare, (), {
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context) {
        return 0;
    }
    const audio = {ctx : null, master : null, volume : 1, buffers : new Map(), voices : new Map()};
    Module.cfAudio = audio;
    // Making a context costs the page's start a long pause, and browsers only let it play
    // after a gesture anyway: the first touch, click or key makes it, and later ones resume it
    // wherever the browser stopped it.
    audio.unlock = function() {
        if (document.hidden) {
            return;
        }
        if (!audio.ctx) {
            audio.ctx = new Context();
            audio.master = audio.ctx.createGain();
            audio.master.gain.value = audio.volume;
            audio.master.connect(audio.ctx.destination);
        }
        if (audio.ctx.state != "running") {
            audio.ctx.resume();
        }
    };
    audio.gestures = [ "touchstart", "touchend", "mousedown", "keydown" ];
    for (const type of audio.gestures) {
        window.addEventListener(type, audio.unlock, {capture : true, passive : true});
    }
    // A hidden page is silent and keeps no audio thread busy; the sound comes back with the
    // page only if it was playing (no gesture has unlocked it otherwise).
    audio.onVisibility = function() {
        const ctx = audio.ctx;
        if (!ctx) {
            return;
        }
        if (document.hidden) {
            audio.resumeOnShow = audio.resumeOnShow || ctx.state == "running";
            ctx.suspend();
        } else if (audio.resumeOnShow) {
            audio.resumeOnShow = false;
            ctx.resume();
        }
    };
    document.addEventListener("visibilitychange", audio.onVisibility);
    return 1;
});

EM_JS(int, cf_audio_made, (), { return Module.cfAudio.ctx ? 1 : 0; });

EM_JS(void, cf_audio_close, (), {
    const audio = Module.cfAudio;
    if (audio) {
        for (const type of audio.gestures) {
            window.removeEventListener(type, audio.unlock, {capture : true});
        }
        document.removeEventListener("visibilitychange", audio.onVisibility);
        if (audio.ctx) {
            audio.ctx.close();
        }
        delete Module.cfAudio;
    }
});

// Shifting the byte address right by two gives the index into the float heap. The samples are
// copied, so the caller may free them afterwards. A length of at least 1 is kept because the
// browser refuses an empty buffer.
EM_JS(void, cf_audio_buffer, (int id, const float* samples, int count, int rate), {
    const audio = Module.cfAudio;
    const buffer = audio.ctx.createBuffer(1, Math.max(1, count), rate);
    buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), 0);
    audio.buffers.set(id, buffer);
});

EM_JS(void, cf_audio_start, (int voice, int buffer, float volume, float pitch, int loop), {
    const audio = Module.cfAudio;
    // A one-shot sound made before the player's first gesture would all play at once later.
    if (audio.ctx.state != "running" && !loop) {
        return;
    }
    const source = audio.ctx.createBufferSource();
    source.buffer = audio.buffers.get(buffer);
    source.loop = loop != 0;
    source.playbackRate.value = pitch;
    const gain = audio.ctx.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(audio.master);
    source.onended = function() {
        // A voice id may have been started again by the time an older source ends; comparing
        // sources keeps the newer entry in the map.
        if (audio.voices.get(voice) && audio.voices.get(voice).source == source) {
            audio.voices.delete(voice);
        }
    };
    audio.voices.set(voice, {source : source, gain : gain});
    source.start();
});

EM_JS(void, cf_audio_stop, (int voice), {
    const audio = Module.cfAudio;
    const v = audio.voices.get(voice);
    if (v) {
        audio.voices.delete(voice);
        // The entry is already gone, so the end handler has nothing left to do.
        v.source.onended = null;
        v.source.stop();
        v.gain.disconnect();
    }
});

EM_JS(void, cf_audio_volume, (int voice, float volume), {
    const v = Module.cfAudio.voices.get(voice);
    if (v) {
        v.gain.gain.value = volume;
    }
});

EM_JS(void, cf_audio_pitch, (int voice, float pitch), {
    const v = Module.cfAudio.voices.get(voice);
    if (v) {
        v.source.playbackRate.value = pitch;
    }
});

EM_JS(void, cf_audio_master, (float volume), {
    const audio = Module.cfAudio;
    audio.volume = volume;
    if (audio.master) {
        audio.master.gain.value = volume;
    }
});

namespace cf {

WebAudioBackend::WebAudioBackend() : available_(cf_audio_prepare() != 0) {
    if (!available_) {
        LogInfo("audio: this browser has no Web Audio, playing silently");
    }
}

WebAudioBackend::~WebAudioBackend() {
    if (available_) {
        cf_audio_close();
    }
}

int WebAudioBackend::BufferFor(const AudioClip& clip) {
    const void* key = clip.Data().get();
    if (key == nullptr) {
        // The insert reports true only for a name not seen before, so each clip name is logged
        // once.
        if (reportedClips_.insert(clip.name).second) {
            LogError("audio: clip '" + clip.name + "' has no sound data; it plays silently");
        }
        // 0 never names a real buffer, as ids are counted from 1.
        return 0;
    }
    if (auto it = buffers_.find(key); it != buffers_.end()) {
        return it->second.id;
    }
    // The clip's data is untyped; the cast holds only if it is a byte vector.
    const auto& wav = *static_cast<const std::vector<std::uint8_t>*>(key);
    std::string error;
    const std::optional<MonoPcm> pcm = DecodeWav(wav, error);
    // Starts with id 0 and is stored even when decoding fails, so the next play finds it and
    // neither decodes nor logs again.
    Buffer buffer{clip.Data(), 0};
    if (pcm) {
        buffer.id = nextBuffer_++;
        cf_audio_buffer(buffer.id, pcm->samples.data(), static_cast<int>(pcm->samples.size()),
                        pcm->sampleRate);
    } else {
        LogError("audio: clip '" + clip.name + "' does not decode as WAV (" + error +
                 "); it plays silently");
    }
    return buffers_.emplace(key, std::move(buffer)).first->second.id;
}

void WebAudioBackend::StartVoice(VoiceId voice, const AudioClip& clip,
                                 const VoiceSettings& settings) {
    if (!available_) {
        return;
    }
    if (cf_audio_made() == 0) {
        // Before the first gesture: a one-shot would be heard late or never, a loop (the
        // music) is made and started once there is a context to hear it.
        if (settings.loop) {
            waiting_[voice] = {&clip, settings};
        }
        return;
    }
    Play(voice, clip, settings);
}

void WebAudioBackend::Poll() {
    if (waiting_.empty() || cf_audio_made() == 0) {
        return;
    }
    for (const auto& [voice, wait] : std::exchange(waiting_, {})) {
        Play(voice, *wait.clip, wait.settings);
    }
}

void WebAudioBackend::Play(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings) {
    const int buffer = BufferFor(clip);
    if (buffer != 0) {
        cf_audio_start(static_cast<int>(voice), buffer, settings.volume, settings.pitch,
                       settings.loop ? 1 : 0);
    }
}

void WebAudioBackend::StopVoice(VoiceId voice) {
    waiting_.erase(voice);
    if (available_ && cf_audio_made() != 0) {
        cf_audio_stop(static_cast<int>(voice));
    }
}

void WebAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
    if (auto it = waiting_.find(voice); it != waiting_.end()) {
        it->second.settings.volume = volume;
    } else if (available_ && cf_audio_made() != 0) {
        cf_audio_volume(static_cast<int>(voice), volume);
    }
}

void WebAudioBackend::SetVoicePitch(VoiceId voice, float pitch) {
    if (auto it = waiting_.find(voice); it != waiting_.end()) {
        it->second.settings.pitch = pitch;
    } else if (available_ && cf_audio_made() != 0) {
        cf_audio_pitch(static_cast<int>(voice), pitch);
    }
}

void WebAudioBackend::SetMasterVolume(float volume) {
    if (available_) {
        cf_audio_master(volume);
    }
}

}  // namespace cf
