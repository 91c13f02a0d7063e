#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/render/RenderRegistry.h"
#include "platform/scene/GameObject.h"

namespace cf {

// Calls f on this system alone, or on those GetComponentsInChildren finds. The list is skipped
// when the object has no children and no second ParticleSystem.
template <typename F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& f) {
    const GameObject& object = GetGameObject();
    // Most effects are one system on a leaf: that needs no list, and splats play every shot.
    bool alone = !withChildren;
    if (withChildren && object.GetTransform().Children().empty()) {
        alone = true;
        for (const auto& c : object.Components()) {
            alone = alone && (c.get() == this || dynamic_cast<ParticleSystem*>(c.get()) == nullptr);
        }
    }
    if (alone) {
        f(this);
        return;
    }
    std::vector<ParticleSystem*> systems;
    object.GetComponentsInChildren(systems, true);
    for (ParticleSystem* system : systems) {
        f(system);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem* system) {
        // Seeded once only, so a replay continues the random sequence instead of repeating the
        // first burst.
        if (!system->seeded_) {
            system->seeded_ = true;
            system->rng_.seed(system->randomSeed);
        }
        // Playing again while still emitting changes nothing; a system that is only waiting for
        // its last particles starts afresh and keeps those.
        if (system->playing_ && system->emitting_) {
            return;
        }
        system->playing_ = true;
        system->emitting_ = true;
        system->stopPending_ = false;
        system->playTime_ = 0.0f;
        system->emitDebt_ = 0.0f;
        system->Emit(system->burstCount);
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForEachSystem(withChildren, [behavior](ParticleSystem* system) {
        if (!system->playing_ && system->particles_.empty()) {
            return;
        }
        system->emitting_ = false;
        system->playing_ = false;
        system->stopPending_ = true;
        if (behavior == StopBehavior::StopEmittingAndClear) {
            system->particles_.clear();
        }
        // With nothing left alive the stop action runs at once instead of in a later Simulate.
        if (system->particles_.empty()) {
            system->FinishStop();
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem* system) { system->particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    // Emit can be called without Play, so it seeds too.
    if (!seeded_) {
        seeded_ = true;
        rng_.seed(randomSeed);
    }
    // Particles beyond maxParticles are dropped, not postponed.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        EmitOne();
    }
    // Adding particles may have grown the storage, so the frame room is told the new capacity,
    // which bounds what can be drawn.
    room_.Set({.particles = particles_.capacity()});
}

void ParticleSystem::EmitOne() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    glm::vec3 direction;
    if (shape == EmitterShape::Sphere) {
        // A uniform z with a uniform angle spreads directions evenly over the sphere; the max
        // keeps rounding from giving sqrt a negative number.
        const float z = unit(rng_) * 2.0f - 1.0f;
        const float phi = unit(rng_) * glm::two_pi<float>();
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = glm::vec3(r * std::cos(phi), r * std::sin(phi), z);
    } else {
        // Uniform over the cap of the cone, around the forward axis.
        const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
        // For a coneAngle of 60 degrees cosMax is 0.5, so a draw of 0.5 gives cosTheta 0.75.
        const float cosTheta = 1.0f - unit(rng_) * (1.0f - cosMax);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = unit(rng_) * glm::two_pi<float>();
        const glm::vec3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
        direction = GetTransform().Rotation() * local;
    }
    SimParticle p;
    p.position = GetTransform().Position();
    p.velocity = direction * startSpeed;
    // The lower limit keeps the age / lifetime division in AppendRenderParticles away from zero.
    p.lifetime = std::max(startLifetime, 1e-4f);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) {
        return;
    }
    for (SimParticle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // Dead particles go before new ones are emitted, which frees their places under maxParticles
    // and lets new ones start at age 0.
    std::erase_if(particles_, [](const SimParticle& p) { return p.age >= p.lifetime; });
    if (emitting_) {
        float emitTime = dt;
        playTime_ += dt;
        if (playTime_ >= duration) {
            if (loop) {
                // Keeps the overshoot so loops stay in time: 2.3 with a duration of 2 continues at
                // 0.3.
                playTime_ = std::fmod(playTime_, std::max(duration, 1e-4f));
                Emit(burstCount);
            } else {
                // Only the part of the step inside the duration emits: dt 0.1 reaching 2.04 of 2
                // leaves 0.06.
                emitTime = std::max(0.0f, dt - (playTime_ - duration));
                emitting_ = false;
                stopPending_ = true;  // playing lasts until the last particle dies
            }
        }
        // Carries fractions of a particle between steps: a rate of 25 over 0.1 gives 2.5, so 2 are
        // emitted and 0.5 waits.
        emitDebt_ += emissionRate * emitTime;
        const int whole = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(whole);
        Emit(whole);
    }
    if (stopPending_ && particles_.empty()) {
        FinishStop();
    }
}

void ParticleSystem::FinishStop() {
    // Flags are cleared before the action, so a Stopped handler that calls Play again is not
    // undone here.
    stopPending_ = false;
    playing_ = false;
    switch (stopAction) {
        case StopAction::None:
            break;
        case StopAction::Disable:
            GetGameObject().SetActive(false);
            break;
        case StopAction::Destroy:
            Destroy(&GetGameObject());
            break;
        case StopAction::Callback:
            Stopped.Raise(*this);
            break;
    }
}

void ParticleSystem::AppendRenderParticles(std::vector<Particle>& out) const {
    for (const SimParticle& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        Particle drawn;
        drawn.position = p.position;
        // endSize and endAlpha are factors on the starting values: endSize 0.25 at half the
        // lifetime draws 1 - 0.75 * 0.5 = 0.625 of the size.
        drawn.size = p.size * (1.0f + (endSize - 1.0f) * t);
        drawn.color = p.color;
        drawn.color.w *= 1.0f + (endAlpha - 1.0f) * t;
        out.push_back(drawn);
    }
}

void ParticleSystem::OnEnable() {
    Engine::Current().Renderers().Enabled(*this);
    // Room for a burst and a steady stream, made when a pooled effect is built, not in play.
    const float steady = static_cast<float>(burstCount) + emissionRate * startLifetime;
    // A burst of 20 plus a rate of 10 over a lifetime of 2 reserves 40, capped by maxParticles; a
    // negative cap counts as 0 to keep clamp's limits in order.
    particles_.reserve(static_cast<std::size_t>(
        std::clamp(std::ceil(steady), 0.0f, static_cast<float>(std::max(maxParticles, 0)))));
    room_.Set({.particles = particles_.capacity()});
    if (playOnAwake) {
        Play(false);
    }
}

void ParticleSystem::OnUpdate() {
    Simulate(Engine::Current().GetTime().DeltaTime());
}

}  // namespace cf
