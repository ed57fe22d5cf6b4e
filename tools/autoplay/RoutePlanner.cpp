#include "tools/autoplay/RoutePlanner.h"

#include "game/rope/Dress.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>

namespace rr::autoplay {
namespace {

// A route may take this share of the bought maximum length: the drag round a pin needs a little
// more than the laid rope, and the chain lies a little stretched.
constexpr float kLengthShare = 0.8f;
// How far past a pin the anchor goes to wind the rope round it, and how far along the rope's
// next piece it goes after.
constexpr float kWaypointReach = 0.4f;
constexpr float kAlongReach = 0.6f;
// The rope and the anchor's sweep keep this far clear of the pins they must not catch.
constexpr float kPinClearance = 0.15f;
// A pin the rope passes straighter than this (sine of the turn) is not worth winding round.
constexpr float kLeastTurn = 0.05f;
// The rope counts as touching a pin this near its surface.
constexpr float kTouchReach = 0.1f;
// A dress reaches this far beyond the rope into an item's box.
constexpr float kDressReach = 0.1f;

Vec2 Flat(Vec3 v) {
    return {v.x, v.y};
}

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + t * ab);
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const float d1 = Cross(b - a, p - a);
    const float d2 = Cross(c - b, p - b);
    const float d3 = Cross(a - c, p - c);
    const bool negative = d1 < 0.0f || d2 < 0.0f || d3 < 0.0f;
    const bool positive = d1 > 0.0f || d2 > 0.0f || d3 > 0.0f;
    return !(negative && positive);
}

// Whether the rope swinging from `pivot`, its end going from `from` to `to`, sweeps over a pin.
bool Sweeps(Vec2 pin, float reach, Vec2 pivot, Vec2 from, Vec2 to) {
    return InTriangle(pin, pivot, from, to) || DistanceToSegment(pin, pivot, from) < reach ||
           DistanceToSegment(pin, pivot, to) < reach || DistanceToSegment(pin, from, to) < reach;
}

// Where a segment enters a square of half side h round c, as a share of its length (none when
// it misses).
std::optional<float> EntersSquare(Vec2 a, Vec2 b, Vec2 c, float h) {
    float enter = 0.0f;
    float leave = 1.0f;
    for (int axis = 0; axis < 2; ++axis) {
        const float d = b[axis] - a[axis];
        const float lo = c[axis] - h - a[axis];
        const float hi = c[axis] + h - a[axis];
        if (std::abs(d) < 1e-9f) {
            if (lo > 0.0f || hi < 0.0f)
                return std::nullopt;
            continue;
        }
        float t0 = lo / d;
        float t1 = hi / d;
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave)
            return std::nullopt;
    }
    return enter;
}

// The rope's line: its start, the pins in order, its end.
std::vector<Vec2> Polyline(const View& view, const std::vector<int>& pins, Vec3 end) {
    std::vector<Vec2> points{Flat(view.ropeStart)};
    for (const int pin : pins)
        points.push_back(Flat(view.pins[pin].position));
    points.push_back(Flat(end));
    return points;
}

float LengthOf(const std::vector<Vec2>& points) {
    float length = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i)
        length += glm::distance(points[i - 1], points[i]);
    return length;
}

// Where the anchor goes to wind the rope round the pin at points[i]: past it, on the outside
// of the bend the rope makes there.
Vec2 Beyond(const std::vector<Vec2>& points, std::size_t i) {
    const Vec2 in = glm::normalize(points[i] - points[i - 1]);
    const Vec2 out = glm::normalize(points[i + 1] - points[i]);
    const Vec2 outside = glm::normalize(in - out);
    return points[i] + kWaypointReach * glm::normalize(0.5f * in + outside);
}

// Where the anchor goes next, once round the pin at points[i] (the start for i = 0): onto the
// rope's next piece, a little way along it, so the rope lies straight behind it.
Vec2 Along(const std::vector<Vec2>& points, std::size_t i) {
    const Vec2 piece = points[i + 1] - points[i];
    const float reach = std::min(kAlongReach, 0.5f * glm::length(piece));
    return points[i] + reach * glm::normalize(piece);
}

// One stretch of the anchor's way, and the point the rope swings round meanwhile.
struct Leg {
    Vec2 pivot;
    Vec2 from;
    Vec2 to;
    int winds = -1;  // the pin this stretch winds the rope round, if any
};

// The anchor's way from `rest` along a rope through `points` (start, pins, end): onto the first
// piece, then past each pin and onto the piece after it, then to the end.
std::vector<Leg> Legs(const std::vector<Vec2>& points, const std::vector<int>& pins, Vec2 rest) {
    std::vector<Leg> legs;
    Vec2 at = rest;
    const auto go = [&](Vec2 pivot, Vec2 to, int winds) {
        legs.push_back({pivot, at, to, winds});
        at = to;
    };
    go(points[0], Along(points, 0), -1);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        go(points[i - 1], Beyond(points, i), pins[i - 1]);
        go(points[i - 1], Along(points, i), pins[i - 1]);
    }
    go(points[points.size() - 2], points.back(), -1);
    return legs;
}

bool Touches(const PinView& pin, Vec2 a, Vec2 b) {
    return DistanceToSegment(Flat(pin.position), a, b) < pin.radius + kPinClearance;
}

// Whether a rope through `pins` can be laid from the rest place and lies as planned: it bends at
// each of its pins, passes clear of the others, and neither it nor the anchor's sweep catches
// another pin on the way.
bool CanLay(const View& view, const std::vector<int>& pins, Vec2 rest) {
    const std::vector<Vec2> points = Polyline(view, pins, view.target);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const Vec2 in = glm::normalize(points[i] - points[i - 1]);
        const Vec2 out = glm::normalize(points[i + 1] - points[i]);
        if (std::abs(Cross(in, out)) < kLeastTurn || glm::dot(in, out) < -0.95f)
            return false;
    }
    const std::vector<Leg> legs = Legs(points, pins, rest);
    for (std::size_t p = 0; p < view.pins.size(); ++p) {
        const PinView& pin = view.pins[p];
        const int index = static_cast<int>(p);
        for (std::size_t s = 1; s < points.size(); ++s) {
            // Piece s runs from points[s - 1] to points[s]; pins[k] stands at points[k + 1].
            const bool endpoint =
                (s >= 2 && pins[s - 2] == index) || (s - 1 < pins.size() && pins[s - 1] == index);
            if (!endpoint && Touches(pin, points[s - 1], points[s]))
                return false;
        }
        for (const Leg& leg : legs) {
            const bool pivot = glm::distance(leg.pivot, Flat(pin.position)) < 1e-4f;
            if (pivot || leg.winds == index)
                continue;
            const float reach = pin.radius + kPinClearance;
            if (Sweeps(Flat(pin.position), reach, leg.pivot, leg.from, leg.to))
                return false;
        }
    }
    return true;
}

// The longest the rope gets while laid along `pins`: at each turn of the anchor's way.
float LongestWhileLaying(const View& view, const std::vector<int>& pins) {
    const std::vector<Vec2> points = Polyline(view, pins, view.target);
    float longest = LengthOf(points);
    float upToPivot = 0.0f;
    Vec2 pivot = points[0];
    for (const Leg& leg : Legs(points, pins, Flat(view.anchor))) {
        if (leg.pivot != pivot) {
            upToPivot += glm::distance(pivot, leg.pivot);
            pivot = leg.pivot;
        }
        longest = std::max(longest, upToPivot + glm::distance(pivot, leg.to));
    }
    return longest;
}

void Search(const View& view, Vec2 rest, int maxPins, std::vector<int>& pins,
            std::optional<Route>& best) {
    const float allowed = kLengthShare * view.ropeMaxLength;
    if (LongestWhileLaying(view, pins) <= allowed && CanLay(view, pins, rest)) {
        Route route;
        route.pins = pins;
        route.items = RoutePlanner::ItemsAlong(view, pins);
        route.price = RoutePlanner::PriceAlong(view, route.items);
        route.length = LengthOf(Polyline(view, pins, view.target));
        if (!best || std::tie(route.price, best->length) > std::tie(best->price, route.length))
            best = std::move(route);
    }
    if (static_cast<int>(pins.size()) >= maxPins)
        return;
    for (int p = 0; p < static_cast<int>(view.pins.size()); ++p) {
        if (std::find(pins.begin(), pins.end(), p) != pins.end())
            continue;
        pins.push_back(p);
        // Every pin added makes the rope longer, so a line already too long ends the branch.
        if (LengthOf(Polyline(view, pins, view.pins[p].position)) <= allowed)
            Search(view, rest, maxPins, pins, best);
        pins.pop_back();
    }
}

}  // namespace

std::optional<Route> RoutePlanner::Best(const View& view, Vec3 restPlace, int maxPins) {
    std::optional<Route> best;
    std::vector<int> pins;
    Search(view, Flat(restPlace), maxPins, pins, best);
    if (!best)
        return std::nullopt;

    // Back the way the rope lies now, so it lets go of its pins, then out along the route.
    const Route now = Current(view);
    const Vec2 rest = Flat(restPlace);
    const float z = view.anchor.z;
    best->drag.push_back(view.anchor);
    const std::vector<Leg> held = Legs(Polyline(view, now.pins, view.anchor), now.pins, rest);
    for (auto leg = held.rbegin(); leg != held.rend(); ++leg)
        best->drag.push_back({leg->from.x, leg->from.y, z});
    for (const Leg& leg : Legs(Polyline(view, best->pins, view.target), best->pins, rest))
        best->drag.push_back({leg.to.x, leg.to.y, z});
    return best;
}

Route RoutePlanner::Current(const View& view) {
    Route route;
    for (std::size_t i = 1; i + 1 < view.rope.size(); ++i) {
        for (std::size_t p = 0; p < view.pins.size(); ++p) {
            const PinView& pin = view.pins[p];
            if (glm::distance(Flat(view.rope[i]), Flat(pin.position)) > pin.radius + kTouchReach)
                continue;
            if (route.pins.empty() || route.pins.back() != static_cast<int>(p))
                route.pins.push_back(static_cast<int>(p));
        }
    }
    // The items from the rope as it lies, which is what a dress rides.
    std::vector<Vec2> line;
    for (const Vec3 particle : view.rope)
        line.push_back(Flat(particle));
    route.items = ItemsOn(view, line);
    route.price = PriceAlong(view, route.items);
    route.length = view.ropeLength;
    return route;
}

std::vector<int> RoutePlanner::ItemsAlong(const View& view, const std::vector<int>& pins) {
    return ItemsOn(view, Polyline(view, pins, view.target));
}

std::vector<int> RoutePlanner::ItemsOn(const View& view, const std::vector<Vec2>& points) {
    std::vector<std::tuple<std::size_t, float, int>> hits;
    for (std::size_t s = 1; s < points.size(); ++s) {
        for (std::size_t i = 0; i < view.items.size(); ++i) {
            const ItemView& item = view.items[i];
            if (const auto t = EntersSquare(points[s - 1], points[s], Flat(item.position),
                                            item.halfSize + kDressReach))
                hits.emplace_back(s, *t, static_cast<int>(i));
        }
    }
    std::sort(hits.begin(), hits.end());
    std::vector<int> items;
    for (const auto& [segment, t, item] : hits) {
        // An item counts once in a row, however many of the rope's pieces pass it.
        if (items.empty() || items.back() != item)
            items.push_back(item);
    }
    return items;
}

long long RoutePlanner::PriceAlong(const View& view, const std::vector<int>& items) {
    // Before the first dress is seen its price is unknown; any positive price ranks routes.
    int price = view.dressPrice > 0 ? view.dressPrice : 1;
    for (const int i : items)
        price = game::Dress::NewPrice(price, view.items[i].type, view.items[i].value);
    return price;
}

}  // namespace rr::autoplay
