#pragma once

namespace cf {

/// The engine clock. Scaled time stops at time scale 0; unscaled time always runs.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr int kMaxFixedStepsPerFrame = 8;
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    float TimeSinceStart() const { return time_; }
    float UnscaledTime() const { return unscaledTime_; }
    /// Scaled seconds of this frame; inside a physics step, the fixed step.
    float DeltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float FixedDeltaTime() const { return kFixedDeltaTime; }
    float TimeScale() const { return timeScale_; }
    /// Negative values are refused; they have no meaning for a clock.
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    /// Frames run so far; the frame under way counts.
    long FrameCount() const { return frameCount_; }
    /// Frames per second the loop aims for; -1 leaves it to the display.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

private:
    friend class Engine;
    float time_ = 0.0f;
    float unscaledTime_ = 0.0f;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    float fixedAccumulator_ = 0.0f;
    long frameCount_ = 0;
    int targetFrameRate_ = -1;
    bool inFixedStep_ = false;
};

}  // namespace cf
