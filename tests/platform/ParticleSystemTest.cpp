#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace cf {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() {
        engine.Scenes().Register("Main", nullptr);
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
    }

    /// A one-shot splat: a burst, no steady emission. Built the way a template builds, so
    /// the values are in place before the system is enabled.
    ParticleSystem& Splat(const std::string& name, GameObject* parent = nullptr, int burst = 8,
                          float lifetime = 0.5f) {
        engine.BeginBuild();
        auto& ps = engine.CreateObject(name, parent).AddComponent<ParticleSystem>();
        ps.playOnAwake = false;
        ps.burstCount = burst;
        ps.emissionRate = 0.0f;
        ps.duration = 0.1f;
        ps.startLifetime = lifetime;
        engine.EndBuild();
        return ps;
    }

    // Advances in steps of 0.05 s. The sum of floats may come out a little low and add one step,
    // so callers leave a margin around the times they test.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            engine.Step(0.05f);
        }
    }

    Engine engine;
};

TEST_F(ParticleSystemTest, PlayWithChildrenStartsTheWholeTreeAndParticlesMoveAndDie) {
    ParticleSystem& a = Splat("splat");
    ParticleSystem& b = Splat("drops", &a.GetGameObject(), 4);
    a.startColor = {1, 0, 0, 1};
    a.startSpeed = 2.0f;
    a.Play(true);
    EXPECT_TRUE(b.IsPlaying());
    // The burst is emitted inside Play(), before any step has run.
    ASSERT_EQ(a.Particles().size(), 8u);
    EXPECT_EQ(b.Particles().size(), 4u);
    EXPECT_EQ(a.Particles()[0].color, glm::vec4(1, 0, 0, 1));

    engine.Step(0.1f);
    const SimParticle& p = a.Particles()[0];
    // A speed of 2 over 0.1 s gives a distance of 0.2 from the start.
    EXPECT_NEAR(glm::length(p.position), 0.2f, 1e-3f);
    std::vector<Particle> drawn;
    a.AppendRenderParticles(drawn);
    ASSERT_EQ(drawn.size(), 8u);
    EXPECT_LT(drawn[0].color.w, 1.0f) << "fading towards the end of life";

    // 0.7 s have now passed in total, beyond the lifetime of 0.5 s, so both bursts are dead.
    Run(0.6f);
    EXPECT_TRUE(a.Particles().empty());
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_FALSE(b.IsAlive());
}

TEST_F(ParticleSystemTest, ScaledTimeZeroFreezesParticles) {
    ParticleSystem& ps = Splat("splat");
    ps.Play();
    engine.GetTime().SetTimeScale(0.0f);
    Run(2.0f);
    EXPECT_EQ(ps.Particles().size(), 8u);
    EXPECT_EQ(ps.Particles()[0].age, 0.0f);
}

TEST_F(ParticleSystemTest, StopActionRunsOnceWhenTheLastParticleDies) {
    ParticleSystem& ps = Splat("splat");
    ps.stopAction = StopAction::Callback;
    int stops = 0;
    // The handle must stay in scope for the whole test, since the handler ends with it.
    const Subscription listening = ps.Stopped.Subscribe([&](ParticleSystem& s) {
        EXPECT_EQ(&s, &ps);
        ++stops;
    });
    ps.Play();
    Run(0.3f);
    EXPECT_EQ(stops, 0) << "particles still alive";
    // This makes about 0.8 s, past the lifetime. The run after it shows that an ended system does
    // not report again.
    Run(0.5f);
    EXPECT_EQ(stops, 1);
    Run(0.5f);
    EXPECT_EQ(stops, 1);

    ps.Play();
    ps.Stop(true, StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(stops, 2) << "cleared at once: stopped at once";
}

TEST_F(ParticleSystemTest, StopLetsEmittedParticlesLiveOnThenDisables) {
    GameObject& o = engine.CreateObject("exhaust");
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.loop = true;
    ps.emissionRate = 100.0f;
    ps.startLifetime = 0.5f;
    ps.stopAction = StopAction::Disable;
    engine.Step(0.05f);  // plays on enable
    EXPECT_TRUE(ps.IsPlaying());
    Run(0.2f);
    const std::size_t alive = ps.Particles().size();
    // 100 particles a second for roughly 0.2 s give about 20, well above the bound.
    EXPECT_GT(alive, 10u);
    ps.Stop();
    EXPECT_FALSE(ps.IsPlaying());
    // The oldest particle is about 0.3 s old here, so none has reached its 0.5 s lifetime.
    engine.Step(0.05f);
    EXPECT_GT(ps.Particles().size(), 0u);
    EXPECT_LE(ps.Particles().size(), alive) << "no new particles";
    // Longer than a full lifetime: the last particle dies and the Disable action switches the
    // object off.
    Run(0.6f);
    EXPECT_FALSE(o.ActiveSelf());
}

TEST_F(ParticleSystemTest, ClearEmptiesButKeepsPlaying) {
    GameObject& o = engine.CreateObject("fountain");
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.loop = true;
    ps.emissionRate = 50.0f;
    Run(0.2f);
    ps.Clear();
    EXPECT_TRUE(ps.Particles().empty());
    EXPECT_TRUE(ps.IsPlaying());
    // At 50 particles a second, about ten new ones appear after the clear without another Play().
    Run(0.2f);
    EXPECT_FALSE(ps.Particles().empty());
}

}  // namespace
}  // namespace cf
