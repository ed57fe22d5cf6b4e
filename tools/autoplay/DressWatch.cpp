/*
 * Tells which dresses paid by comparing two frames: the ones remembered from the last call against
 * those the controller lists now. Prices() reads that same memory, so it is only as fresh as the
 * last AfterFrame().
 */
#include "tools/autoplay/DressWatch.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/scene/World.h"
#include "game/rope/Dress.h"
#include "game/rope/DressController.h"

namespace rr::autoplay {

std::vector<long long> DressWatch::AfterFrame() {
    if (!_controller)
        _controller = _engine.world().FindObjectOfType<game::DressController>();
    std::vector<long long> paid;
    if (!_controller)
        return paid;
    const auto& dresses = _controller->Dresses();
    // A dress seen before and gone from the stream now paid the price it last showed.
    for (const Seen& seen : _seen) {
        // The remembered address and the reference must both match, so an address alone is not
        // taken as proof of the same dress.
        const bool stays = std::any_of(dresses.begin(), dresses.end(), [&](const auto& dress) {
            return dress.Get() == seen.dress && dress == seen.alive.Get();
        });
        if (!stays)
            paid.push_back(seen.price);
    }
    // Rebuilt on every call to keep prices current: a dress seen at 5, then at 8, then gone is
    // reported as 8.
    _seen.clear();
    for (const Ref<game::Dress>& dress : dresses) {
        if (dress)
            _seen.push_back({dress.Get(), dress, dress->Price()});
    }
    return paid;
}

std::vector<int> DressWatch::Prices() const {
    std::vector<int> prices;
    for (const Seen& seen : _seen)
        prices.push_back(seen.price);
    return prices;
}

int DressWatch::StartingPrice() const {
    return _controller ? _controller->_dressPrice : 0;
}

}  // namespace rr::autoplay
