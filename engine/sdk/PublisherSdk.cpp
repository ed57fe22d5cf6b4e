/*
 * Turns initialisation into a single ready signal and keeps level events in memory and the log.
 * Initialize and an outside caller both reach ready through BecomeReady, whose flags let it fire
 * once. Level calls check neither flag, so they are recorded even before initialisation.
 */
#include "engine/sdk/PublisherSdk.h"

#include <utility>

#include "engine/log/Log.h"

namespace rr {

void PublisherSdk::Initialize() {
    _initialized = true;
    if (!_holdReady)
        BecomeReady();
}

void PublisherSdk::BecomeReady() {
    // A call before Initialize is dropped, not remembered: if ready is held, BecomeReady must be
    // called again after Initialize.
    if (!_initialized || _ready)
        return;
    // Set before the listeners run, so one that calls Initialize or BecomeReady again stops at the
    // check above.
    _ready = true;
    // A listener may add another one; that one runs at once because the SDK is ready now.
    Signal<> waiting = std::exchange(_onReady, {});
    waiting.Invoke();
}

void PublisherSdk::LevelStarted(std::int64_t level) {
    Record(LevelEvent::Started, level);
}
void PublisherSdk::LevelCompleted(std::int64_t level) {
    Record(LevelEvent::Completed, level);
}
void PublisherSdk::LevelFailed(std::int64_t level) {
    Record(LevelEvent::Failed, level);
}

void PublisherSdk::Record(LevelEvent event, std::int64_t level) {
    _notifications.push_back({event, level});
    Log::Info("Publisher SDK: level " + std::to_string(level) + " " + ToString(event));
}

std::string ToString(PublisherSdk::LevelEvent event) {
    switch (event) {
        case PublisherSdk::LevelEvent::Started:
            return "started";
        case PublisherSdk::LevelEvent::Completed:
            return "completed";
        case PublisherSdk::LevelEvent::Failed:
            return "failed";
    }
    // Reached only by a value cast from outside the three enumerators.
    return "unknown";
}

}  // namespace rr
