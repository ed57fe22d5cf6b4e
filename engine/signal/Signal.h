#pragma once
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rr {

/// Anything with a life token that expires when it is destroyed: every scene object, component
/// and transform.
template <typename Owner>
concept HasLifeToken = requires(const Owner& owner) {
    { owner.LifeToken() } -> std::convertible_to<std::weak_ptr<const bool>>;
};

/// Identifies one listener of a signal, so that it can be removed alone.
struct ListenerId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

/// A multicast event. Listeners run synchronously in the order they were added. A listener
/// added with an owner belongs to it: once the owner is destroyed the listener is never called
/// again, and the signal drops it.
///
///     button.onClick.AddListener(*this, [this] { BuyItem(); });
///
/// Changes during an Invoke: the listeners called are those present when Invoke began, minus
/// any removed (or whose owner was destroyed) before their turn; listeners added during an
/// Invoke first run at the next one.
template <typename... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener that belongs to `owner` (a component, usually the one adding it), at the
    /// end of the call order.
    template <HasLifeToken Owner>
    ListenerId AddListener(const Owner& owner, Listener listener) {
        return Add(std::move(listener), owner.LifeToken(), true);
    }
    /// Adds a listener that lives as long as the signal (for code that outlives every scene
    /// object, such as a test's own recorder).
    ListenerId AddListener(Listener listener) { return Add(std::move(listener), {}, false); }

    /// Removes one listener; unknown or already removed ids are ignored. If it is still to run
    /// in a current Invoke, it is skipped.
    void RemoveListener(ListenerId id) {
        for (auto& entry : _listeners) {
            if (entry->id == id.value)
                entry->removed = true;
        }
        DropGone();
    }

    /// Removes every listener; one still to run in a current Invoke is skipped.
    void RemoveAllListeners() {
        for (auto& entry : _listeners)
            entry->removed = true;
        _listeners.clear();
    }

    /// Calls every listener with the arguments, in the order of adding.
    void Invoke(Args... args) {
        const auto snapshot = _listeners;
        for (const auto& entry : snapshot) {
            if (!entry->Gone())
                entry->fn(args...);
        }
        DropGone();
    }

    /// The listeners that would run now.
    std::size_t ListenerCount() const {
        return static_cast<std::size_t>(
            std::count_if(_listeners.begin(), _listeners.end(),
                          [](const auto& entry) { return !entry->Gone(); }));
    }

private:
    struct Entry {
        std::uint64_t id;
        Listener fn;
        std::weak_ptr<const bool> ownerLife;
        bool owned;
        bool removed = false;

        bool Gone() const { return removed || (owned && ownerLife.expired()); }
    };

    ListenerId Add(Listener listener, std::weak_ptr<const bool> ownerLife, bool owned) {
        DropGone();
        const std::uint64_t id = _nextId++;
        _listeners.push_back(
            std::make_shared<Entry>(Entry{id, std::move(listener), std::move(ownerLife), owned}));
        return ListenerId{id};
    }

    // The closures of dropped listeners may still be running: a walk holds them in its snapshot.
    void DropGone() {
        std::erase_if(_listeners, [](const auto& entry) { return entry->Gone(); });
    }

    std::vector<std::shared_ptr<Entry>> _listeners;
    std::uint64_t _nextId = 1;
};

}  // namespace rr
