#pragma once
#include "engine/ui/TextLabel.h"

namespace rr {

/// A text label in the 3D world, drawn at its object's transform facing the camera; its font
/// size is in world units.
class WorldText : public TextLabel {};

}  // namespace rr
