#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace rr {

void ParticleSystem::Play() {
    if (playing_)
        return;
    playing_ = true;
    elapsed_ = 0.0f;
    owed_ = 0.0f;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::OnFrame() {
    const float dt = Engine::Current().time().DeltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_)
        return;
    elapsed_ += dt;
    owed_ += emissionRate * dt;
    for (; owed_ >= 1.0f; owed_ -= 1.0f)
        Emit();
    if (!loop && elapsed_ >= duration)
        playing_ = false;
}

void ParticleSystem::Emit() {
    const auto next = [this] {
        seed_ = seed_ * 1664525u + 1013904223u;
        return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
    };
    // A direction on the unit sphere.
    const float z = next() * 2.0f - 1.0f;
    const float angle = next() * 6.2831853f;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const Vec3 direction{r * std::cos(angle), r * std::sin(angle), z};
    particles_.push_back({transform().Position(), direction * startSpeed * (0.5f + next()), 0.0f,
                          startLifetime * (0.6f + 0.4f * next())});
}

}  // namespace rr
