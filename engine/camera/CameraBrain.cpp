#include "engine/camera/CameraBrain.h"

#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"

namespace rr {
namespace {

// Frames of float seconds add up to a whole blend time only within rounding.
constexpr double kTimeTolerance = 1e-6;
// Slow out of the old view and slow into the new one.
constexpr Ease kBlendEase = Ease::InOutSine;

}  // namespace

void CameraBrain::OnFrame() {
    VirtualCamera* chosen = Choose();
    if (!chosen) {
        blending_ = false;
        return;
    }
    if (chosen != active_.Get()) {
        Camera* camera = GetComponent<Camera>();
        blending_ = hasShown_ && blendTime > 0.0f;
        hasShown_ = true;
        from_ = {transform().Position(), transform().Rotation(),
                 camera ? camera->fieldOfView : chosen->fieldOfView};
        elapsed_ = 0.0;
        active_ = chosen;
    } else if (blending_) {
        elapsed_ += Engine::Current().time().DeltaTime();
        blending_ = elapsed_ < blendTime - kTimeTolerance;
    }
    const CameraPose target = chosen->Pose();
    Show(blending_
             ? CameraPose::Lerp(from_, target, EaseValue(kBlendEase, static_cast<float>(elapsed_) / blendTime))
             : target);
}

VirtualCamera* CameraBrain::Choose() const {
    const World& world = Engine::Current().world();
    if (world.ComponentChanges() != camerasFoundAt_) {
        camerasFoundAt_ = world.ComponentChanges();
        cameras_.clear();
        for (Component* c : world.Components()) {
            if (auto* camera = dynamic_cast<VirtualCamera*>(c))
                cameras_.emplace_back(camera);
        }
    }
    VirtualCamera* best = active_ && active_->IsLive() ? active_.Get() : nullptr;
    for (const Ref<VirtualCamera>& ref : cameras_) {
        VirtualCamera* candidate = ref.Get();
        if (candidate && candidate->IsLive() && (!best || candidate->priority > best->priority))
            best = candidate;
    }
    return best;
}

void CameraBrain::Show(const CameraPose& pose) {
    transform().SetPosition(pose.position);
    transform().SetRotation(pose.rotation);
    if (Camera* camera = GetComponent<Camera>())
        camera->fieldOfView = pose.fieldOfView;
}

}  // namespace rr
