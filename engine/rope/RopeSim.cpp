#include "engine/rope/RopeSim.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>

#include "engine/rope/detail/Closest.h"
#include "engine/rope/detail/PinLanes.h"

namespace rr {

namespace {

// A straight piece of rope bends round a collider it comes nearer to than this share of the
// particle radius: a little less than all of it, so that a piece leaving a collider it lies
// against does not count as bending round it.
constexpr float kBendShare = 0.9f;

// Segments whose contacts are found together: they share one bounding box.
constexpr int kRun = 16;

// NaN fails the comparison and takes the minimum too.
float AtLeast(float value, float minimum) {
    return value >= minimum ? value : minimum;
}

RopeDef Sanitized(RopeDef def) {
    def.particleSpacing = AtLeast(def.particleSpacing, 1e-3f);
    def.particleRadius = AtLeast(def.particleRadius, 0.0f);
    def.maxParticles = std::max(def.maxParticles, 2);
    def.substeps = std::max(def.substeps, 1);
    def.iterations = std::max(def.iterations, 1);
    def.compliance = AtLeast(def.compliance, 0.0f);
    def.damping = AtLeast(def.damping, 0.0f);
    def.friction = AtLeast(def.friction, 0.0f);
    def.contactOffset = AtLeast(def.contactOffset, 0.0f);
    def.sleepSteps = std::max(def.sleepSteps, 1);
    return def;
}

// Every comparison is made, with no branch between them: which boxes overlap follows the
// rope's shape, and branches on it are hard to guess.
bool Overlap(Vec3 lowA, Vec3 highA, Vec3 lowB, Vec3 highB) {
    return (highA.x >= lowB.x) & (lowA.x <= highB.x) & (highA.y >= lowB.y) & (lowA.y <= highB.y) &
           (highA.z >= lowB.z) & (lowA.z <= highB.z);
}

// The same along x and y only.
bool OverlapInPlane(Vec2 lowA, Vec2 highA, Vec3 lowB, Vec3 highB) {
    return (highA.x >= lowB.x) & (lowA.x <= highB.x) & (highA.y >= lowB.y) & (lowA.y <= highB.y);
}

// A run's particles, one array per coordinate.
struct RunOfParticles {
    float x[kRun + detail::kLanes], y[kRun + detail::kLanes], z[kRun + detail::kLanes];
};

// Flat, one of the vectors has a z of 0, and leaving it out leaves the sum as it is.
template <bool kFlat>
float Dot(Vec3 a, Vec3 b) {
    return kFlat ? a.x * b.x + a.y * b.y : glm::dot(a, b);
}

// Segments needed for a rest length when all but the first have the full spacing.
int SegmentsFor(float length, float spacing, int maxSegments) {
    int segments = std::clamp(static_cast<int>(std::ceil(length / spacing)), 1, maxSegments);
    if (segments > 1 && length - static_cast<float>(segments - 1) * spacing <= 0.0f) {
        --segments;
    }
    return segments;
}

}  // namespace

RopeSim::RopeSim(const RopeDef& def)
    : _def(Sanitized(def)),
      _planeZ(def.start.z),
      _start(def.start),
      _end(def.end),
      _endBefore(def.end) {
    const float spacing = _def.particleSpacing;
    const float rest =
        ClampRestLength(_def.restLength > 0.0f ? _def.restLength : glm::distance(_start, _end));
    const int segments = SegmentsFor(rest, spacing, _def.maxParticles - 1);
    _endRest = rest - static_cast<float>(segments - 1) * spacing;

    // Laid straight, each particle where its share of the rest length falls on the line.
    _positions.resize(segments + 1);
    for (int i = 0; i <= segments; ++i) {
        const float along = i == segments ? rest : static_cast<float>(i) * spacing;
        _positions[i] = glm::mix(_start, _end, along / rest);
        if (_def.planar) {
            _positions[i].z = _planeZ;
        }
    }
    _positions.front() = _start;
    _positions.back() = _end;
    _previous = _positions;
    _lambdas.assign(segments, 0.0f);
}

float RopeSim::ClampRestLength(float length) const {
    return std::min(AtLeast(length, 0.01f * _def.particleSpacing), LongestRestLength());
}

float RopeSim::LongestRestLength() const {
    return static_cast<float>(_def.maxParticles - 1) * _def.particleSpacing;
}

std::uint64_t RopeSim::NextMoveMark() {
    static std::atomic<std::uint64_t> marks{0};
    return ++marks;
}

void RopeSim::SetRestLength(float length) {
    _moveMark = NextMoveMark();
    const float spacing = _def.particleSpacing;
    length = ClampRestLength(length);
    const int segments = SegmentsFor(length, spacing, _def.maxParticles - 1);
    const int current = ParticleCount() - 1;
    const float last = length - static_cast<float>(segments - 1) * spacing;

    // Length comes and goes next to the held end, where the rope is pulled out and drawn back:
    // a rope laid round pins keeps lying as it was laid, and the length it is given need not
    // slide round them to where it is wanted.
    if (segments > current) {
        // New particles spread between the end and the old last free particle by their rest
        // lengths, so the chain is barely disturbed.
        const int added = segments - current;
        const Vec3 a = _positions.back(), b = _positions[current - 1];
        const Vec3 pa = _previous.back(), pb = _previous[current - 1];
        const float span = last + static_cast<float>(added) * spacing;
        _positions.insert(_positions.end() - 1, added, a);
        _previous.insert(_previous.end() - 1, added, pa);
        for (int j = 0; j < added; ++j) {
            // Particle `segments - 1 - j` lies this far back from the end.
            const float t = (last + static_cast<float>(j) * spacing) / span;
            _positions[segments - 1 - j] = glm::mix(a, b, t);
            _previous[segments - 1 - j] = glm::mix(pa, pb, t);
        }
    } else if (segments < current) {
        const int removed = current - segments;
        _positions.erase(_positions.end() - 1 - removed, _positions.end() - 1);
        _previous.erase(_previous.end() - 1 - removed, _previous.end() - 1);
    }
    _lambdas.assign(segments, 0.0f);
    if (segments != current || last != _endRest) {
        Wake();
    }
    _endRest = last;
}

void RopeSim::SetIterations(int iterations) {
    iterations = std::max(iterations, 1);
    if (iterations != _def.iterations) {
        Wake();
    }
    _def.iterations = iterations;
}

float RopeSim::RestLength() const {
    return _endRest + static_cast<float>(ParticleCount() - 2) * _def.particleSpacing;
}

float RopeSim::Length() const {
    float length = 0.0f;
    for (std::size_t i = 1; i < _positions.size(); ++i) {
        length += glm::distance(_positions[i - 1], _positions[i]);
    }
    return length;
}

void RopeSim::SetStart(Vec3 position) {
    if (position != _start) {
        Wake();
    }
    _start = position;
}

void RopeSim::SetEnd(Vec3 position) {
    if (position != _end) {
        Wake();
    }
    _end = position;
}

void RopeSim::LayStraight(Vec3 end) {
    RopeDef def = _def;
    def.start = _start;
    def.end = end;
    def.restLength = 0.0f;
    RopeSim laid(def);
    laid._planeZ = _planeZ;
    laid.onContacts = std::move(onContacts);
    *this = std::move(laid);
}

RopeSim::Lay RopeSim::GetLay() const {
    return {_positions, _previous, _endRest, _end, _endBefore, _lastSubstep};
}

void RopeSim::SetLay(const Lay& lay) {
    _positions = lay.positions;
    _previous = lay.previous;
    _endRest = lay.endRest;
    _end = lay.end;
    _endBefore = lay.endBefore;
    _lastSubstep = lay.lastSubstep;
    _lambdas.assign(_positions.size() - 1, 0.0f);
    Wake();
}

void RopeSim::Wake() {
    _asleep = false;
    _stillSteps = 0;
    _stillSince.clear();
}

RopeSim::StepCollider::StepCollider(const RopeCollider& collider) : shape(collider) {
    shape.Bounds(lower, upper);
    // Within a millionth of its length off z, the axis is as good as upright.
    const Vec3 axis = detail::CapsuleAxis(shape);
    upright = shape.shape == RopeShape::Capsule &&
              std::abs(axis.x) + std::abs(axis.y) <= 1e-6f * std::abs(axis.z);
    zLow = shape.position.z - std::abs(axis.z);
    zHigh = shape.position.z + std::abs(axis.z);
}

// Both ways to the nearest point have their own call of `use`, so that the pins' short way
// keeps its numbers in registers.
template <typename Use>
void RopeSim::StepCollider::Nearest(Vec3 a, Vec3 b, Use use) const {
    if (upright && a.z >= zLow && a.z <= zHigh && b.z >= zLow && b.z <= zHigh) {
        use(detail::UprightNearSegment({shape.position.x, shape.position.y}, shape.radius, a, b));
    } else {
        float t;
        use(shape.Closest(a, b, t));
    }
}

void RopeSim::Step(float dt, std::span<const RopeCollider> colliders) {
    if (!(dt > 0.0f)) {
        return;
    }
    if (_asleep) {
        // Nothing that could move it changed: it lies as it lay, touching what it touched.
        if (SameStep(dt, colliders)) {
            onContacts.Invoke(_reported);
            return;
        }
        Wake();
    }
    _moveMark = NextMoveMark();
    _lastDt = dt;
    _colliders.clear();
    for (const RopeCollider& collider : colliders) {
        _colliders.emplace_back(collider);
    }
    const int substeps = _def.substeps;
    const float h = dt / static_cast<float>(substeps);
    FindContacts(dt);

    // The held ends travel to their targets in even slices, so a long pull of the end is
    // spread over the substeps instead of landing in the first one. An end that a collider
    // held back catches up a particle's spacing per substep at most, so it never whips.
    const Vec3 startFrom = _positions.front();
    const float endSlice =
        glm::distance(_end, _endBefore) / static_cast<float>(substeps) + _def.particleSpacing;
    _endBefore = _end;
    for (int s = 0; s < substeps; ++s) {
        const float t = static_cast<float>(s + 1) / static_cast<float>(substeps);
        // The first substep's velocities were measured over the last step's substeps.
        const float velocityScale = s == 0 && _lastSubstep > 0.0f ? h / _lastSubstep : 1.0f;
        const Drift drift{velocityScale / (1.0f + _def.damping * h), _def.gravity * (h * h)};
        _previous.front() = _positions.front();
        _previous.back() = _positions.back();
        _positions.front() = glm::mix(startFrom, _start, t);
        // The end goes on from where the last substep's contacts left it: a pin in the way
        // holds it back, and the rope bends round the pin instead of cutting through it.
        Vec3& end = _positions.back();
        const Vec3 toEnd = _end - end;
        const float remaining = glm::length(toEnd);
        const float slice = std::min(remaining / static_cast<float>(substeps - s), endSlice);
        if (remaining > 0.0f) {
            end += toEnd * (slice / remaining);
        }
        if (_def.compliance > 0.0f) {
            std::fill(_lambdas.begin(), _lambdas.end(), 0.0f);
        }
        // A rope lying in the board's plane, held there at both ends and touching only
        // colliders that push it along the plane, is solved without its z.
        const bool flat =
            _flatContacts && _positions.front().z == _planeZ && _positions.back().z == _planeZ;
        for (int i = 0; i < _def.iterations; ++i) {
            const Drift* first = i == 0 ? &drift : nullptr;
            if (flat) {
                SolveDistances<true>(h, first);
                SolveContacts<true>();
            } else {
                SolveDistances<false>(h, first);
                SolveContacts<false>();
            }
        }
    }
    _lastSubstep = h;
    ReportContacts();
    WatchForRest();
}

bool RopeSim::SameStep(float dt, std::span<const RopeCollider> colliders) const {
    if (dt != _lastDt || colliders.size() != _colliders.size()) {
        return false;
    }
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        if (!(colliders[i] == _colliders[i].shape)) {
            return false;
        }
    }
    return true;
}

void RopeSim::WatchForRest() {
    // Measured from where the still stretch began rather than step by step, so that a rope
    // creeping slowly towards its rest shape adds its creep up and stays awake.
    if (!(_def.sleepDistance > 0.0f)) {
        return;
    }
    const float tolerance2 = _def.sleepDistance * _def.sleepDistance;
    bool still = _stillSince.size() == _positions.size();
    for (std::size_t i = 0; still && i < _positions.size(); ++i) {
        const Vec3 moved = _positions[i] - _stillSince[i];
        still = glm::dot(moved, moved) <= tolerance2;
    }
    if (!still) {
        _stillSince.assign(_positions.begin(), _positions.end());
        _stillSteps = 0;
        return;
    }
    _asleep = ++_stillSteps >= _def.sleepSteps;
}

void RopeSim::FindContacts(float dt) {
    // Each contact is a plane tangent to the collider where it comes closest to a segment
    // at the start of the step. The collider lies wholly behind that plane, so a segment
    // kept in front of it through the substeps cannot pass through, however fast it moves.
    _contacts.clear();
    _flatContacts = _def.planar;
    if (_colliders.empty()) {
        return;
    }
    // How far a segment may get this step: its own motion, plus whatever the held ends
    // drag it by.
    const float velocityScale = _lastSubstep > 0.0f ? dt / _lastSubstep : 0.0f;
    const float held =
        std::max(glm::distance(_start, _positions.front()), glm::distance(_end, _positions.back()));
    const float base = _def.particleRadius + _def.contactOffset + held;
    const int segments = ParticleCount() - 1;
    const int colliderCount = static_cast<int>(_colliders.size());

    // Runs of segments share one bounding box, so a long rope tests each collider a few
    // dozen times rather than once per segment.
    for (int first = 0; first < segments; first += kRun) {
        const int end = std::min(first + kRun, segments);
        // The run's particles side by side, for the pins' test of four segments at once; past
        // the run's last particle the lanes repeat it.
        RunOfParticles run;
        Vec3 low = _positions[first], high = low;
        float motion2 = 0.0f;
        for (int i = first; i <= end; ++i) {
            low = glm::min(low, _positions[i]);
            high = glm::max(high, _positions[i]);
            const Vec3 moved = _positions[i] - _previous[i];
            motion2 = std::max(motion2, glm::dot(moved, moved));
        }
        for (int k = 0; k < kRun + detail::kLanes; ++k) {
            const Vec3& q = _positions[std::min(first + k, end)];
            run.x[k] = q.x;
            run.y[k] = q.y;
            run.z[k] = q.z;
        }
        const float reach = base + std::sqrt(motion2) * velocityScale;
        // Each segment's own box, grown by the reach, for the colliders near the run: in the
        // board's plane only, as the run's box has been tested in z. A segment that passes
        // but is far off in z costs a closer look, no more.
        std::array<Vec2, kRun> segmentLow, segmentHigh;
        for (int i = first; i < end; ++i) {
            const Vec2 a{_positions[i].x, _positions[i].y};
            const Vec2 b{_positions[i + 1].x, _positions[i + 1].y};
            segmentLow[i - first] = glm::min(a, b) - reach;
            segmentHigh[i - first] = glm::max(a, b) + reach;
        }
        auto add = [&](int i, int c, const RopeSurfacePoint& hit) {
            if (hit.distance < reach) {
                Contact& contact = _contacts.emplace_back();
                contact.segment = i;
                contact.collider = c;
                contact.normal = hit.normal;
                contact.offset = glm::dot(hit.point, hit.normal) + _def.particleRadius;
                _flatContacts = _flatContacts && hit.normal.z == 0.0f;
            }
        };
        for (int c = 0; c < colliderCount; ++c) {
            const StepCollider& collider = _colliders[c];
            if (!Overlap(low - reach, high + reach, collider.lower, collider.upper)) {
                continue;
            }
            if (!collider.upright) {
                for (int i = first; i < end; ++i) {
                    if (OverlapInPlane(segmentLow[i - first], segmentHigh[i - first],
                                       collider.lower, collider.upper)) {
                        float t;
                        add(i, c, collider.shape.Closest(_positions[i], _positions[i + 1], t));
                    }
                }
                continue;
            }
            // A pin: four segments at a time, by the very sums of its one-segment test.
            for (int lane0 = 0; lane0 < end - first; lane0 += detail::kLanes) {
                std::uint32_t near = 0;
                for (int lane = 0; lane < detail::kLanes && lane0 + lane < end - first; ++lane) {
                    near |= static_cast<std::uint32_t>(
                                OverlapInPlane(segmentLow[lane0 + lane], segmentHigh[lane0 + lane],
                                               collider.lower, collider.upper))
                            << lane;
                }
                if (near == 0) {
                    continue;
                }
                const detail::UprightHits hits = detail::UprightNearSegments(
                    {collider.shape.position.x, collider.shape.position.y}, collider.shape.radius,
                    collider.zLow, collider.zHigh, run.x + lane0, run.y + lane0, run.z + lane0);
                for (int lane = 0; lane < detail::kLanes; ++lane) {
                    if (((near >> lane) & 1u) == 0) {
                        continue;
                    }
                    const int i = first + lane0 + lane;
                    if (((hits.level >> lane) & 1u) != 0) {
                        add(i, c, hits.At(lane));
                    } else {
                        float t;
                        add(i, c, collider.shape.Closest(_positions[i], _positions[i + 1], t));
                    }
                }
            }
        }
    }
}

template <bool kFlat>
void RopeSim::SolveDistances(float h, const Drift* drift) {
    // Segment i joins particles i and i + 1; the two held particles take no share of a
    // correction. One Gauss-Seidel sweep goes from both held ends towards the middle: the
    // half at the end carries the dragged end's pull down the rope, the half at the start
    // the length the cursor feeds in. The two halves touch different particles, so their
    // steps are interleaved: two independent chains of arithmetic run twice as fast as one,
    // and the result is the same as sweeping one half after the other. A fixed order also
    // matters: alternating directions would leave an over-stretched rope flipping between
    // two solutions, which the next substep would read as velocity.
    const int segments = ParticleCount() - 1;
    const float alpha = _def.compliance / (h * h);
    const bool compliant = alpha > 0.0f;
    const float spacing = _def.particleSpacing;
    const float oneHeld = 1.0f / (1.0f + alpha);
    const float noneHeld = 1.0f / (2.0f + alpha);
    Vec3* p = _positions.data();
    float* lambdas = _lambdas.data();

    // The sweep meets every free particle once before it moves it. That is where the
    // particle first drifts on, by its velocity (Verlet) and gravity: work that stands off
    // the chain of arithmetic the sweep waits on, so it costs next to nothing there. Kept in
    // locals, it leaves the compiler nothing to reload after its stores.
    Vec3* before = _previous.data();
    const bool drifting = drift != nullptr;
    const Drift motion = drifting ? *drift : Drift{};
    const bool planar = _def.planar;
    const float planeZ = _planeZ;
    auto take = [&](int i) {
        Vec3 q = p[i];
        if (!drifting) {
            return q;
        }
        Vec3 next = q + (q - before[i]) * motion.keep + motion.pull;
        if (planar) {
            q.z = planeZ;
            next.z = planeZ;
        }
        before[i] = q;
        return next;
    };
    auto solve = [&](int i, Vec3& lower, Vec3& upper, float wLower, float wUpper, float invWeight,
                     bool bothFree) {
        const Vec3 d = upper - lower;
        const float length2 = Dot<kFlat>(d, d);
        if (length2 <= 1e-12f) {
            return;
        }
        const float length = std::sqrt(length2);
        const float rest = i == segments - 1 ? _endRest : spacing;
        // An inextensible rope has no use for the multipliers, and leaving them out takes a
        // step off the chain of arithmetic the sweep waits on. Its weight between two free
        // particles is a half, and halving the change is the same, to the bit, as doubling
        // the length it is divided by, which is worked out beside the difference instead of
        // after it: one step less on that chain.
        float scale;
        if (compliant) {
            const float change = (rest - length - alpha * lambdas[i]) * invWeight;
            lambdas[i] += change;
            scale = change / length;
        } else if (bothFree) {
            scale = (rest - length) / (length + length);
        } else {
            scale = (rest - length) * invWeight / length;
        }
        const Vec3 correction = d * scale;
        lower -= wLower * correction;
        upper += wUpper * correction;
    };

    if (segments < 4) {
        for (int i = 1; i < segments; ++i) {
            p[i] = take(i);
        }
        for (int i = segments - 1; i >= 0; --i) {
            const float wLower = i == 0 ? 0.0f : 1.0f, wUpper = i + 1 == segments ? 0.0f : 1.0f;
            if (wLower + wUpper > 0.0f) {
                solve(i, p[i], p[i + 1], wLower, wUpper, 1.0f / (wLower + wUpper + alpha), false);
            }
        }
        return;
    }

    // Each half carries its newest particle in a register: `endSide` is particle i + 1 of
    // the end half's segment i, `startSide` particle i of the start half's segment i.
    const int middle = segments / 2;
    Vec3 held = p[segments];
    Vec3 endSide = take(segments - 1);
    solve(segments - 1, endSide, held, 1.0f, 0.0f, oneHeld, false);
    held = p[0];
    Vec3 startSide = take(1);
    solve(0, held, startSide, 0.0f, 1.0f, oneHeld, false);
    int up = 1, down = segments - 2;
    for (; up <= middle - 2; ++up, --down) {
        Vec3 lower = take(down);
        solve(down, lower, endSide, 1.0f, 1.0f, noneHeld, true);
        p[down + 1] = endSide;
        endSide = lower;
        Vec3 upper = take(up + 1);
        solve(up, startSide, upper, 1.0f, 1.0f, noneHeld, true);
        p[up] = startSide;
        startSide = upper;
    }
    for (; down >= middle + 1; --down) {
        Vec3 lower = take(down);
        solve(down, lower, endSide, 1.0f, 1.0f, noneHeld, true);
        p[down + 1] = endSide;
        endSide = lower;
    }
    // The two halves meet at the middle particle.
    Vec3 center = take(middle);
    solve(middle - 1, startSide, center, 1.0f, 1.0f, noneHeld, true);
    solve(middle, center, endSide, 1.0f, 1.0f, noneHeld, true);
    p[middle - 1] = startSide;
    p[middle] = center;
    p[middle + 1] = endSide;
}

template <bool kFlat>
void RopeSim::SolveContacts() {
    // Both ends of a touching segment stay in front of its contact plane, so the whole
    // segment does, wherever along it the collider came closest.
    // In locals, so that the stores of a push leave nothing for the compiler to reload.
    const int last = ParticleCount() - 1;
    const float ropeFriction = _def.friction;
    const bool planar = _def.planar;
    const float planeZ = _planeZ;
    Vec3* positions = _positions.data();
    const Vec3* previous = _previous.data();
    // Friction takes back sliding along the plane, up to friction times the push-out. The held
    // end has none: pulled on past a collider, it slides round it towards where it is held.
    auto pushOut = [&](int k, Vec3 n, float depth) {
        Vec3& p = positions[k];
        const float friction = k == last ? 0.0f : ropeFriction;
        if constexpr (kFlat) {
            // Flat, both the particle's z and its previous z are the plane's: the push and
            // the slide lie in the plane, and z stays as it is.
            Vec2 q{p.x, p.y};
            const Vec2 n2{n.x, n.y};
            q -= n2 * depth;
            const Vec2 moved = q - Vec2(previous[k].x, previous[k].y);
            const Vec2 slide = moved - n2 * glm::dot(moved, n2);
            const float slide2 = glm::dot(slide, slide);
            const float hold = friction * -depth;
            q -= slide2 <= hold * hold ? slide : slide * (hold / std::sqrt(slide2));
            p.x = q.x;
            p.y = q.y;
        } else {
            p -= n * depth;
            const Vec3 moved = p - previous[k];
            const Vec3 slide = moved - n * glm::dot(moved, n);
            const float slide2 = glm::dot(slide, slide);
            const float hold = friction * -depth;
            p -= slide2 <= hold * hold ? slide : slide * (hold / std::sqrt(slide2));
            if (planar) {
                p.z = planeZ;
            }
        }
    };
    for (const Contact& contact : _contacts) {
        const int i = contact.segment;
        const Vec3 n = contact.normal;
        // Pushing one end leaves the other where it was, so both depths can be had at once;
        // most contacts are speculative, with both ends clear, and take one branch.
        const float lower = Dot<kFlat>(positions[i], n) - contact.offset;
        const float upper = Dot<kFlat>(positions[i + 1], n) - contact.offset;
        if ((lower >= 0.0f) & (upper >= 0.0f)) {
            continue;
        }
        if (!(lower >= 0.0f) && i != 0) {
            pushOut(i, n, lower);
        }
        if (!(upper >= 0.0f)) {
            pushOut(i + 1, n, upper);
        }
    }
}

void RopeSim::ReportContacts() {
    _reported.clear();
    const float radius = _def.particleRadius;
    for (const Contact& contact : _contacts) {
        const int i = contact.segment;
        // The gap to the contact plane never exceeds the gap to the collider, so only the
        // contacts near their plane need the exact measure.
        const float gap = std::min(glm::dot(_positions[i], contact.normal),
                                   glm::dot(_positions[i + 1], contact.normal)) -
                          contact.offset;
        if (gap >= _def.contactOffset) {
            continue;
        }
        _colliders[contact.collider].Nearest(
            _positions[i], _positions[i + 1], [&](const RopeSurfacePoint& hit) {
                const float distance = hit.distance - radius;
                if (distance < _def.contactOffset) {
                    _reported.push_back({distance, i, contact.collider});
                }
            });
    }
    onContacts.Invoke(_reported);
}

Vec3 RopeSim::Clear(Vec3 point) const {
    if (_def.planar) {
        point.z = _planeZ;
    }
    for (const StepCollider& collider : _colliders) {
        const RopeSurfacePoint hit = collider.shape.Closest(point);
        if (hit.distance < _def.particleRadius) {
            point += hit.normal * (_def.particleRadius - hit.distance);
            if (_def.planar) {
                point.z = _planeZ;
            }
        }
    }
    return point;
}

std::optional<Vec3> RopeSim::Bend(Vec3 a, Vec3 b) const {
    std::optional<Vec3> bend;
    float nearest = 2.0f;
    for (const StepCollider& collider : _colliders) {
        float t;
        const RopeSurfacePoint hit = collider.shape.Closest(a, b, t);
        if (hit.distance < kBendShare * _def.particleRadius && t < nearest) {
            nearest = t;
            bend = hit.point + hit.normal * _def.particleRadius;
            if (_def.planar) {
                bend->z = _planeZ;
            }
        }
    }
    return bend;
}

}  // namespace rr
