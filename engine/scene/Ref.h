#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

namespace rr {

/// A weak handle to a scene object, component or transform. Once its target is destroyed it
/// reads as empty everywhere: a destroyed component counts as none.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target) {
        if (target)
            _life = target->LifeToken();
    }
    Ref(T& target) : Ref(&target) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _target(other.Get()) {
        if (_target)
            _life = other.Life();
    }

    /// The target, or nullptr when there is none or it was destroyed.
    T* Get() const { return _life.expired() ? nullptr : _target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// The same target seen as another type (nullptr when it is not one).
    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    const std::weak_ptr<const bool>& Life() const { return _life; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* _target = nullptr;
    std::weak_ptr<const bool> _life;
};

}  // namespace rr
