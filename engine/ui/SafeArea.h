#pragma once
#include "engine/scene/Component.h"

namespace rr {

/// Keeps a UI element, a child of its canvas, inside the screen's safe area: every frame its
/// rectangle becomes the canvas's less the screen's safe insets, so what is anchored in it
/// stays clear of a notch or a home indicator.
class SafeArea : public Component {
public:
    void OnFrame() override;
    /// Fits the rectangle now (OnFrame does it every frame).
    void Fit();
};

}  // namespace rr
