#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/signal/Signal.h"

namespace rr {

/// The publisher's analytics SDK as the game sees it: a ready callback, initialisation and the
/// level notifications. This stand-in sends nothing anywhere; it records every notification
/// (tests read them) and writes it to the log. Main thread only.
class PublisherSdk {
public:
    /// The kinds of level notification.
    enum class LevelEvent { Started, Completed, Failed };

    /// One notification as it was made.
    struct Notification {
        LevelEvent event;
        std::int64_t level;
        friend bool operator==(const Notification&, const Notification&) = default;
    };

    /// Adds a listener of the ready callback that belongs to `owner`; once the SDK is ready it
    /// is called at once.
    template <HasLifeToken Owner>
    void AddReadyListener(const Owner& owner, std::function<void()> listener) {
        if (_ready) {
            listener();
            return;
        }
        _onReady.AddListener(owner, std::move(listener));
    }
    /// Initialises the SDK with its default parameters; it is ready at once unless held.
    void Initialize();
    bool IsInitialized() const { return _initialized; }
    bool IsReady() const { return _ready; }

    /// Keeps the SDK from reporting ready after initialisation until `BecomeReady`, as a slow
    /// real SDK would; for tests of what waits for it.
    void HoldReady(bool hold) { _holdReady = hold; }
    /// Reports ready (when initialised): calls every waiting listener once, in the order added.
    void BecomeReady();

    /// Level notifications: fire and forget, with 1-based level numbers.
    void LevelStarted(std::int64_t level);
    void LevelCompleted(std::int64_t level);
    void LevelFailed(std::int64_t level);

    /// Every notification made so far, oldest first.
    const std::vector<Notification>& Notifications() const { return _notifications; }

private:
    void Record(LevelEvent event, std::int64_t level);

    Signal<> _onReady;
    std::vector<Notification> _notifications;
    bool _initialized = false;
    bool _ready = false;
    bool _holdReady = false;
};

/// "started", "completed" or "failed".
std::string ToString(PublisherSdk::LevelEvent event);

}  // namespace rr
