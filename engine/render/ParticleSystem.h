#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace rr {

/// An effect that emits particles while it plays. It starts stopped; a looping system plays
/// until stopped, any other one for `duration` seconds of game time.
class ParticleSystem : public Component {
public:
    /// Game seconds one cycle of emission lasts.
    float duration = 5.0f;
    /// Whether the cycle repeats until Stop.
    bool loop = true;
    /// Particles emitted per second while playing.
    float emissionRate = 10.0f;
    /// Colour of every new particle.
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};

    /// Starts from the beginning of the cycle; a system already playing carries on.
    void Play();
    /// Stops emitting at once.
    void Stop();
    bool IsPlaying() const { return playing_; }

    void OnFrame() override;

private:
    bool playing_ = false;
    float elapsed_ = 0.0f;
};

}  // namespace rr
