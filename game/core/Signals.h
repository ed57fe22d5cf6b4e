#pragma once
#include <string>
#include <string_view>

#include "engine/build/Build.h"
#include "engine/log/Log.h"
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

/// Empties a controller's signal as the controller comes to life. Its OnCreate runs after the
/// scene's builder, so a listener still there was added while building and would be lost
/// unheard: development builds name the signal in a warning.
template <typename... Args>
void ClearOnCreate(Signal<Args...>& signal, std::string_view name) {
    if (Build::IsDevelopment() && signal.ListenerCount() > 0) {
        Log::Warning(
            std::string(name) + " drops " + std::to_string(signal.ListenerCount()) +
            " listener(s) added while the scene was built; add them in OnFirstFrame, as the "
            "scene's wiring does");
    }
    signal = {};
}

}  // namespace rr::game
