#pragma once
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/signal/Signal.h"

namespace rr::game {

// Signals of a fixed argument type, for the controllers' fields. `Signal<>` has no argument.
using FlagSignal = Signal<bool>;
using IntSignal = Signal<int>;
using FloatSignal = Signal<float>;
using Vec3Signal = Signal<Vec3>;
using ObjectSignal = Signal<Ref<GameObject>>;

}  // namespace rr::game
