#include "engine/render/ParticleSystem.h"

#include "engine/scene/World.h"

namespace rr {

void ParticleSystem::Play() {
    if (playing_)
        return;
    playing_ = true;
    elapsed_ = 0.0f;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::OnFrame() {
    if (!playing_)
        return;
    elapsed_ += World::Current().time().DeltaTime();
    if (!loop && elapsed_ >= duration)
        playing_ = false;
}

}  // namespace rr
