/*
 * Decides whether two colliders overlap, touching mostly included. When both shapes have a simple
 * form, a ball or a world-aligned box, a closed test on centres and half extents answers.
 * Otherwise GJK runs on the colliders' support points: each round adds one point, then cuts the
 * simplex back to the part facing the origin and re-aims the search from there.
 */
#include "engine/physics/detail/Gjk.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "engine/physics/Collider.h"

// GJK: two convex shapes overlap when their Minkowski difference holds the origin. The simplex
// grows towards the origin one support point at a time until it encloses the origin, or a
// support point shows the origin lies beyond the difference.
namespace rr::detail {
namespace {

constexpr int kMaxIterations = 64;

/// Points of the simplex, the newest first.
struct Simplex {
    std::array<Vec3, 4> points{};
    int size = 0;

    // Newest first matters: the case functions take points[0] as the point just added and skip
    // regions the earlier search has ruled out.
    void PushFront(Vec3 p) {
        points = {p, points[0], points[1], points[2]};
        size = std::min(size + 1, 4);
    }
    void Set(std::initializer_list<Vec3> list) {
        size = 0;
        for (Vec3 p : list)
            points[static_cast<size_t>(size++)] = p;
    }
};

bool Towards(Vec3 v, Vec3 origin) {
    return glm::dot(v, origin) > 0.0f;
}

bool Line(Simplex& s, Vec3& direction) {
    const Vec3 a = s.points[0], b = s.points[1];
    const Vec3 ab = b - a, ao = -a;
    if (Towards(ab, ao)) {
        // This is perpendicular to ab, on the origin's side. With a (-1,1,0) and b (1,1,0) it
        // gives (0,-4,0), straight down to the origin. It is zero when the origin lies on the
        // line, which GjkOverlap takes as touching.
        direction = glm::cross(glm::cross(ab, ao), ab);
    } else {
        s.Set({a});
        direction = ao;
    }
    return false;
}

bool Triangle(Simplex& s, Vec3& direction) {
    const Vec3 a = s.points[0], b = s.points[1], c = s.points[2];
    const Vec3 ab = b - a, ac = c - a, ao = -a;
    const Vec3 abc = glm::cross(ab, ac);
    if (Towards(glm::cross(abc, ac), ao)) {
        if (Towards(ac, ao)) {
            s.Set({a, c});
            direction = glm::cross(glm::cross(ac, ao), ac);
            return false;
        }
        // The origin is past edge ac but not along it, so Line chooses between edge ab and a
        // alone.
        s.Set({a, b});
        return Line(s, direction);
    }
    if (Towards(glm::cross(ab, abc), ao)) {
        s.Set({a, b});
        return Line(s, direction);
    }
    if (Towards(abc, ao)) {
        direction = abc;
    } else {
        // Swapping b and c turns the winding to match the flipped normal, so the face normals in
        // Tetrahedron point outwards once the next point is added.
        s.Set({a, c, b});
        direction = -abc;
    }
    return false;
}

bool Tetrahedron(Simplex& s, Vec3& direction) {
    const Vec3 a = s.points[0], b = s.points[1], c = s.points[2], d = s.points[3];
    const Vec3 ab = b - a, ac = c - a, ad = d - a, ao = -a;
    if (Towards(glm::cross(ab, ac), ao)) {
        s.Set({a, b, c});
        return Triangle(s, direction);
    }
    if (Towards(glm::cross(ac, ad), ao)) {
        s.Set({a, c, d});
        return Triangle(s, direction);
    }
    if (Towards(glm::cross(ad, ab), ao)) {
        s.Set({a, d, b});
        return Triangle(s, direction);
    }
    // Face bcd needs no test: the search left it towards the origin, and the new point lies beyond
    // the origin.
    return true;
}

// Size is 2 to 4 here, since a push onto at least one point precedes each call. Only a tetrahedron
// can report true.
bool NextSimplex(Simplex& s, Vec3& direction) {
    switch (s.size) {
        case 2:
            return Line(s, direction);
        case 3:
            return Triangle(s, direction);
        default:
            return Tetrahedron(s, direction);
    }
}

}  // namespace

bool GjkOverlap(const Collider& a, const Collider& b) {
    // The farthest point of the difference a - b along d pairs a's farthest along d with b's
    // farthest the opposite way.
    auto support = [&](Vec3 d) { return a.Support(d) - b.Support(-d); };
    Vec3 direction = b.WorldCenter() - a.WorldCenter();
    if (glm::dot(direction, direction) < 1e-12f)
        direction = Vec3(1.0f, 0.0f, 0.0f);
    Simplex simplex;
    simplex.PushFront(support(direction));
    direction = -simplex.points[0];
    for (int i = 0; i < kMaxIterations; ++i) {
        // A direction of zero length means the origin lies on the simplex: the shapes touch.
        if (glm::dot(direction, direction) < 1e-12f)
            return true;
        const Vec3 p = support(direction);
        // Even the farthest point does not pass the origin, so a plane separates the shapes.
        if (glm::dot(p, direction) <= 0.0f)
            return false;
        simplex.PushFront(p);
        if (NextSimplex(simplex, direction))
            return true;
    }
    // No progress within the budget only happens with the origin on the boundary: touching.
    return true;
}

namespace {

bool SimpleOverlap(const SimpleShape& a, const SimpleShape& b) {
    using Kind = SimpleShape::Kind;
    if (a.kind == Kind::Ball && b.kind == Kind::Ball) {
        const float reach = a.half.x + b.half.x;
        const Vec3 apart = a.centre - b.centre;
        return glm::dot(apart, apart) <= reach * reach;
    }
    if (a.kind == Kind::Box && b.kind == Kind::Box)
        return glm::all(glm::lessThanEqual(glm::abs(a.centre - b.centre), a.half + b.half));
    const SimpleShape& ball = a.kind == Kind::Ball ? a : b;
    const SimpleShape& box = a.kind == Kind::Ball ? b : a;
    // Clamping gives the box point nearest the ball's centre, or the centre itself when inside,
    // making the distance zero.
    const Vec3 nearest = glm::clamp(ball.centre, box.centre - box.half, box.centre + box.half);
    const Vec3 apart = ball.centre - nearest;
    return glm::dot(apart, apart) <= ball.half.x * ball.half.x;
}

}  // namespace

bool ShapesOverlap(const Collider& a, const Collider& b) {
    return ShapesOverlap(a, a.Simple(), b, b.Simple());
}

bool ShapesOverlap(const Collider& a, const std::optional<SimpleShape>& simpleA, const Collider& b,
                   const std::optional<SimpleShape>& simpleB) {
    // One shape without a simple form sends both through GJK.
    if (simpleA && simpleB)
        return SimpleOverlap(*simpleA, *simpleB);
    return GjkOverlap(a, b);
}

}  // namespace rr::detail
