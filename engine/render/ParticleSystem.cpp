/*
 * Each frame ages and moves the live particles, drops the expired ones, then emits new ones if
 * playing. A new particle therefore first moves on the following frame, and stopping only ends
 * emission.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace rr {

void ParticleSystem::Play() {
    if (_playing)
        return;
    _playing = true;
    _elapsed = 0.0f;
    _owed = 0.0f;
}

void ParticleSystem::Stop() {
    _playing = false;
}

void ParticleSystem::OnFrame() {
    const float dt = Engine::Current().time().DeltaTime();
    for (Particle& p : _particles) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!_playing)
        return;
    _elapsed += dt;
    _owed += emissionRate * dt;
    // The fraction carries over: at 10 per second, a 0.25 s frame owes 2.5, emits two and keeps
    // 0.5.
    for (; _owed >= 1.0f; _owed -= 1.0f)
        Emit();
    if (!loop && _elapsed >= duration)
        _playing = false;
}

void ParticleSystem::Emit() {
    const auto next = [this] {
        _seed = _seed * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result stays below 1.
        return static_cast<float>(_seed >> 8) / static_cast<float>(1u << 24);
    };
    // A direction on the unit sphere.
    const float z = next() * 2.0f - 1.0f;
    const float angle = next() * 6.2831853f;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const Vec3 direction{r * std::cos(angle), r * std::sin(angle), z};
    // Speed varies from 0.5 to 1.5 times startSpeed, life from 0.6 to 1 times startLifetime.
    _particles.push_back({transform().Position(), direction * startSpeed * (0.5f + next()), 0.0f,
                          startLifetime * (0.6f + 0.4f * next())});
}

}  // namespace rr
