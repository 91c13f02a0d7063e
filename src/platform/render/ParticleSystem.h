#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <random>
#include <vector>

#include "platform/core/Event.h"
#include "platform/render/FrameRoom.h"
#include "platform/render/RenderFrame.h"
#include "platform/scene/Component.h"

namespace cf {

/// What a particle system does once it has stopped and its last particle has died.
enum class StopAction { None, Disable, Destroy, Callback };
/// Whether a system simulates only while seen or always. Nothing here tracks visibility, so
/// both simulate; the mode is kept for effects that must run off screen.
enum class CullingMode { Automatic, AlwaysSimulate };
enum class StopBehavior { StopEmitting, StopEmittingAndClear };
enum class EmitterShape { Cone, Sphere };

/// One live particle, in world space.
struct SimParticle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.2f;
    glm::vec4 color{1.0f};
};

/// Emits and moves simple particles on scaled time: a burst when it starts playing and a
/// steady rate while it plays, for `duration` seconds or in a loop. A system has stopped
/// when it no longer emits and its last particle has died; then its `stopAction` runs.
/// "With children" covers the particle systems of the object's descendants.
class ParticleSystem : public Component {
public:
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    /// Particles emitted at once when playing starts (and at each loop).
    int burstCount = 0;
    /// Particles per second while playing.
    float emissionRate = 10.0f;
    int maxParticles = 1000;
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 0.2f;
    glm::vec4 startColor{1.0f};
    /// World units per second squared along -y.
    float gravity = 0.0f;
    EmitterShape shape = EmitterShape::Cone;
    /// Half-angle of the cone around the object's forward axis, in degrees.
    float coneAngle = 25.0f;
    /// Alpha and size at the end of a particle's life, as multipliers of the start values.
    float endAlpha = 0.0f;
    float endSize = 1.0f;
    CullingMode cullingMode = CullingMode::Automatic;
    StopAction stopAction = StopAction::None;
    std::uint32_t randomSeed = 1;

    /// Raised when the system stops with `StopAction::Callback`.
    Event<ParticleSystem&> Stopped;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    /// Removes every live particle; playing goes on.
    void Clear(bool withChildren = true);
    /// Emits `count` particles now, playing or not.
    void Emit(int count);

    bool IsPlaying() const { return playing_; }
    /// Playing or with particles left.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<SimParticle>& Particles() const { return particles_; }
    /// Appends the live particles as the renderer draws them.
    void AppendRenderParticles(std::vector<Particle>& out) const;

    /// Advances by `dt` seconds; the frame loop calls it with the scaled frame time.
    void Simulate(float dt);

    /// Its part of the frame room (checked by the engine's validation).
    const FrameRoomShare& RoomShare() const { return room_; }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    /// Calls `f` on this system, or on every system of the object's tree with children.
    template <typename F>
    void ForEachSystem(bool withChildren, F&& f);
    void EmitOne();
    void FinishStop();

    std::vector<SimParticle> particles_;
    FrameRoomShare room_;
    std::minstd_rand rng_{1};
    float playTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    bool seeded_ = false;
    bool stopPending_ = false;
};

}  // namespace cf
