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
    double GameTime() const { return _inPhysicsStep ? _fixedTime : _time; }
    /// Game seconds of this frame (the physics step during a physics step).
    float DeltaTime() const { return _inPhysicsStep ? kFixedDeltaTime : _deltaTime; }
    /// Real seconds since start and of this frame, ignoring the time scale.
    double UnscaledTime() const { return _unscaledTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    /// Game seconds since the current scene was loaded.
    double TimeSinceLevelLoad() const { return _time - _levelLoadTime; }
    /// Frames begun since start; the first frame is 1.
    long FrameCount() const { return _frameCount; }
    /// Physics steps run since start.
    long PhysicsStepCount() const { return _physicsSteps; }
    bool InPhysicsStep() const { return _inPhysicsStep; }

    float TimeScale() const { return _timeScale; }
    /// Scales game time; 0 freezes it (and physics), 1 is normal speed.
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }

    // Driven by the engine's frame.
    void BeginFrame(float unscaledDt);
    /// Whether another physics step is due this frame; advances the physics clock if so.
    bool BeginPhysicsStep();
    void EndPhysicsStep() { _inPhysicsStep = false; }
    void MarkLevelLoaded() { _levelLoadTime = _time; }

private:
    double _time = 0.0;
    double _fixedTime = 0.0;
    double _unscaledTime = 0.0;
    double _levelLoadTime = 0.0;
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    float _timeScale = 1.0f;
    float _accumulator = 0.0f;
    long _frameCount = 0;
    long _physicsSteps = 0;
    bool _inPhysicsStep = false;
};

}  // namespace rr
