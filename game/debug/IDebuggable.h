#pragma once

namespace rr::game {

/// A component that takes a value typed into a debug field (DebugInput) on the device, as a
/// float, an int or a flag; a tuning script implements it for the kinds it wants.
template <typename T>
class IDebuggable {
public:
    virtual ~IDebuggable() = default;
    virtual void SetValue(T value) = 0;
};

}  // namespace rr::game
