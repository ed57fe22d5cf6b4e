#pragma once
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Ref.h"

namespace rr {

class Camera;

/// Sits on the main camera and moves it to the live virtual camera of highest priority. When
/// that choice changes, the camera blends from wherever it is (mid-blend included) to the new
/// one over `blendTime` game seconds, easing in and out; the first choice, and any choice with a
/// blend time of 0, is a cut. With no live virtual camera the camera stays where it is. On a tie
/// the camera already shown keeps the view, else the earliest created wins.
class CameraBrain : public Component {
public:
    /// Seconds a blend between two virtual cameras takes; 0 cuts.
    float blendTime = 1.0f;

    /// Whether the camera is on its way from one virtual camera to another.
    bool IsBlending() const { return _blending; }
    /// The virtual camera shown, or blended to (nullptr before there is one).
    VirtualCamera* ActiveCamera() const { return _active.Get(); }

    void OnFrame() override;

private:
    VirtualCamera* Choose() const;
    void Show(const CameraPose& pose);

    Ref<VirtualCamera> _active;
    CameraPose _from;
    double _elapsed = 0.0;
    bool _blending = false;
    bool _hasShown = false;
};

}  // namespace rr
