#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rr {

/// A multicast event. Listeners run synchronously in the order they were added.
///
/// Changes during an Invoke: the listeners called are those present when Invoke began, minus
/// any removed before their turn; listeners added during an Invoke first run at the next one.
template <typename... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener at the end of the call order.
    void AddListener(Listener listener) {
        listeners_.push_back(std::make_shared<Entry>(Entry{std::move(listener)}));
    }

    /// Removes every listener; one still to run in a current Invoke is skipped.
    void RemoveAllListeners() {
        for (auto& entry : listeners_)
            entry->removed = true;
        listeners_.clear();
    }

    /// Calls every listener with the arguments, in the order of adding.
    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& entry : snapshot) {
            if (!entry->removed)
                entry->fn(args...);
        }
    }

    std::size_t ListenerCount() const { return listeners_.size(); }

private:
    struct Entry {
        Listener fn;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> listeners_;
};

}  // namespace rr
