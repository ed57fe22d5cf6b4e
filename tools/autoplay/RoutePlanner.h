#pragma once
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "tools/autoplay/SceneView.h"

namespace rr::autoplay {

/// A way to lay the rope: the pins it winds round, the items a dress riding it passes, and the
/// drag of the anchor that lays it.
struct Route {
    /// Indices into View::pins, in the order the rope meets them from its start.
    std::vector<int> pins;
    /// Indices into View::items, in the order a dress meets them.
    std::vector<int> items;
    /// Length of the laid rope, start to target, in world units.
    float length = 0.0f;
    /// What a dress starting at View::dressPrice is worth at the end of it.
    long long price = 0;
    /// The anchor's way, from where it is now to the target.
    std::vector<Vec3> drag;
};

/// A small planner over what the scene shows: it tries every way round up to a few pins that
/// the rope's maximum length allows and whose drag would catch no other pin, and keeps the one
/// whose items make a dress worth the most.
class RoutePlanner {
public:
    /// Most pins a route winds round.
    static constexpr int kMaxPins = 3;

    /// The best route from the rope's start to the target, with the drag from where the anchor
    /// is now: back round the pins the rope holds to the anchor's rest place, then out along the
    /// route. None when not even a straight rope fits.
    static std::optional<Route> Best(const View& view, Vec3 restPlace, int maxPins = kMaxPins);
    /// The route the rope lies along now: the pins it touches and the items it runs through, in
    /// rope order.
    static Route Current(const View& view);
    /// A dress's price after the items, in order, by the game's rule (32-bit float arithmetic,
    /// halves to even).
    static long long PriceAlong(const View& view, const std::vector<int>& items);
    /// The items a rope through these pins passes, in a dress's order.
    static std::vector<int> ItemsAlong(const View& view, const std::vector<int>& pins);
    /// The items a dress riding this line from its first point meets, in order.
    static std::vector<int> ItemsOn(const View& view, const std::vector<Vec2>& points);
};

}  // namespace rr::autoplay
