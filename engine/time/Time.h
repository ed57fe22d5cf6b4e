#pragma once

namespace rr {

/// The clocks of the running game. Game time runs at the time scale; frame time is unscaled.
class Time {
public:
    /// Length of one physics step in game seconds.
    static constexpr float kFixedDeltaTime = 0.02f;
    /// Most game time one frame may hand to physics; a long hitch drops the rest.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    /// Game seconds since start (the physics clock during a physics step).
    double GameTime() const { return inPhysicsStep_ ? fixedTime_ : time_; }
    /// Game seconds of this frame (the physics step during a physics step).
    float DeltaTime() const { return inPhysicsStep_ ? kFixedDeltaTime : deltaTime_; }
    /// Real seconds since start and of this frame, ignoring the time scale.
    double UnscaledTime() const { return unscaledTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    /// Game seconds since the current scene was loaded.
    double TimeSinceLevelLoad() const { return time_ - levelLoadTime_; }
    /// Frames begun since start; the first frame is 1.
    long FrameCount() const { return frameCount_; }
    /// Physics steps run since start.
    long PhysicsStepCount() const { return physicsSteps_; }
    bool InPhysicsStep() const { return inPhysicsStep_; }

    float TimeScale() const { return timeScale_; }
    /// Scales game time; 0 freezes it (and physics), 1 is normal speed.
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    // Driven by the engine's frame.
    void BeginFrame(float unscaledDt);
    /// Whether another physics step is due this frame; advances the physics clock if so.
    bool BeginPhysicsStep();
    void EndPhysicsStep() { inPhysicsStep_ = false; }
    void MarkLevelLoaded() { levelLoadTime_ = time_; }

private:
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double levelLoadTime_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    float accumulator_ = 0.0f;
    long frameCount_ = 0;
    long physicsSteps_ = 0;
    bool inPhysicsStep_ = false;
};

}  // namespace rr
