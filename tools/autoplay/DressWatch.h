#pragma once
#include <vector>

#include "engine/scene/Ref.h"

namespace rr {
class Engine;
}
namespace rr::game {
class Dress;
class DressController;
}  // namespace rr::game

namespace rr::autoplay {

/// Follows the dresses the scene shows, and tells which of them paid: a dress leaves the
/// stream only at the end of the rope, with the price it carried there.
class DressWatch {
public:
    explicit DressWatch(Engine& engine) : _engine(engine) {}

    /// The prices of the dresses that left the stream since the last call.
    std::vector<long long> AfterFrame();
    /// The prices the dresses carry now, oldest first.
    std::vector<int> Prices() const;
    /// The starting price of a new dress (0 before the stream is found).
    int StartingPrice() const;

private:
    struct Seen {
        const game::Dress* dress;
        Ref<game::Dress> alive;
        int price;
    };

    Engine& _engine;
    Ref<game::DressController> _controller;
    std::vector<Seen> _seen;
};

}  // namespace rr::autoplay
