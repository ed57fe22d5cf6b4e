#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace rr {

/// A live particle, in world space.
struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
};

/// An effect that emits particles while it plays. It starts stopped; a looping system plays
/// until stopped, any other one for `duration` seconds of game time. Particles fly from the
/// object's position in random directions and fade as they age; they outlive a stop.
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
    /// Diameter in world units, speed in units per second, and life in seconds of a particle.
    float startSize = 0.08f;
    float startSpeed = 0.6f;
    float startLifetime = 0.8f;

    /// Starts from the beginning of the cycle; a system already playing carries on.
    void Play();
    /// Stops emitting at once.
    void Stop();
    bool IsPlaying() const { return _playing; }

    const std::vector<Particle>& Particles() const { return _particles; }

    void OnFrame() override;

private:
    void Emit();

    bool _playing = false;
    float _elapsed = 0.0f;
    float _owed = 0.0f;
    // Its own generator, so effects never change the game's random sequence.
    std::uint32_t _seed = 0x9E3779B9u;
    std::vector<Particle> _particles;
};

}  // namespace rr
