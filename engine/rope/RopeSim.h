#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/Math.h"
#include "engine/rope/RopeCollider.h"
#include "engine/signal/Signal.h"

namespace rr {

/// How a rope is made. Every field has a working default; set only what differs.
struct RopeDef {
    Vec3 start{0.0f};              ///< the fixed point that holds the first particle
    Vec3 end{1.0f, 0.0f, 0.0f};    ///< where the end attachment holds the last particle
    float restLength = 0.0f;       ///< 0: the distance from start to end
    float particleSpacing = 0.1f;  ///< rest distance between neighbouring particles
    float particleRadius = 0.05f;  ///< collision thickness of the rope
    int maxParticles = 2048;       ///< the cursor never makes the rope longer than this allows
    int substeps = 8;              ///< solver substeps per Step
    int iterations = 1;            ///< constraint passes per substep
    float compliance = 0.0f;       ///< stretch compliance of each segment (0: inextensible)
    float damping = 1.0f;          ///< velocity damping per second
    Vec3 gravity{0.0f};            ///< acceleration of the free particles
    float friction = 0.05f;        ///< against colliders
    float contactOffset = 0.05f;   ///< contacts are made and reported within this gap
    bool planar = true;            ///< free particles stay in the plane z = start.z
    /// A rope none of whose particles has strayed this far (world units) over `sleepSteps`
    /// steps sleeps: it stays exactly where it lies until something could move it. 0: never.
    /// A thousandth of a unit is a small fraction of a pixel at any usual view of a board, and
    /// a rope creeping to its rest shape over pins sleeps within about that of it.
    float sleepDistance = 1e-3f;
    int sleepSteps = 50;
};

/// A piece of rope touching (or within the contact offset of) a collider after a step.
struct RopeContact {
    float distance = 0.0f;  ///< gap between the rope's surface and the collider's; < 0 inside
    int simplex = 0;        ///< the segment that touches: see RopeSim::ParticleOfSimplex
    int collider = 0;       ///< index into the colliders given to that Step
};

/// A position-based rope: a chain of particles from a fixed start to an end attachment,
/// with distance constraints solved in small substeps (XPBD). Its segments collide as
/// capsules of the particle radius, through speculative contacts, so that a rope dragged
/// quickly wraps around thin pins instead of slipping through them.
/// The chain is stored in rope order: particle 0 is the start, the last one the end.
class RopeSim {
public:
    /// A straight rope from def.start to def.end; out-of-range settings are clamped.
    explicit RopeSim(const RopeDef& def = {});

    /// Advances by dt seconds against these colliders, then calls the contact listeners once.
    void Step(float dt, std::span<const RopeCollider> colliders);

    /// The cursor: sets the rest length by adding or removing particles next to the end.
    void SetRestLength(float length);
    /// The sum of the segments' rest lengths.
    float RestLength() const;
    /// The longest rest length its particles allow.
    float LongestRestLength() const;
    /// Sets the constraint passes per substep (at least one) from the next step on: more make a
    /// pulled rope tighter, at their cost.
    void SetIterations(int iterations);
    /// The length of the particle chain as it lies now (sum of its segment lengths).
    float Length() const;

    /// Moves the fixed start point; the first particle gets there over the next step. The
    /// board's plane stays where def.start put it.
    void SetStart(Vec3 position);
    /// Moves the end attachment's target; the last particle gets there over the next step,
    /// unless a collider stands in its way: like every particle it stays out of colliders, so
    /// the rope bends round a pin that the end is dragged over, and the end catches up as it
    /// slides round.
    void SetEnd(Vec3 position);
    /// The end attachment's target.
    Vec3 End() const { return _end; }
    /// Lays the rope straight and still from its start to `end`, as long as the way between
    /// them (the rope at rest, before anything was laid); its settings and listeners stay.
    void LayStraight(Vec3 end);
    /// The particle held by the end attachment (always the last of the chain).
    int EndParticle() const { return ParticleCount() - 1; }

    /// The chain as it lies and moves: what puts it back exactly where it was.
    struct Lay {
        std::vector<Vec3> positions, previous;
        float endRest = 0.0f;
        Vec3 end{0.0f}, endBefore{0.0f};
        float lastSubstep = 0.0f;
    };
    Lay GetLay() const;
    /// Puts the chain back as it lay (its rest length with it) and wakes it.
    void SetLay(const Lay& lay);

    /// Whether the rope sleeps: it lay still for a while, and its steps leave it exactly where
    /// it is while nothing that could move it changes (its held ends, its length, its settings,
    /// the colliders it is given or the step's length).
    bool IsAsleep() const { return _asleep; }
    /// Wakes a sleeping rope: the next step solves it again.
    void Wake();

    /// Number of active particles.
    int ParticleCount() const { return static_cast<int>(_positions.size()); }
    /// The active particles' positions in rope order, world space.
    std::span<const Vec3> Positions() const { return _positions; }
    /// The collision radius of every particle.
    float ParticleRadius() const { return _def.particleRadius; }
    /// Changes whenever the particles may have moved (a solved step, a new length, a rope made
    /// or laid anew), so what is drawn along them is rebuilt only then. Marks are unique across
    /// all ropes: the same mark means the same positions, even on a copy put back.
    std::uint64_t MoveMark() const { return _moveMark; }

    /// Raised at the end of every Step with all contacts of that step.
    Signal<std::span<const RopeContact>> onContacts;
    /// The particle a contact's simplex stands for: simplex s is the segment from particle s
    /// to particle s + 1, and stands for particle s.
    int ParticleOfSimplex(int simplex) const { return simplex; }
    /// The collider a contact refers to, as given to the last Step.
    const RopeCollider& Collider(int index) const { return _colliders[index].shape; }
    /// The point, or the nearest one that a particle can hold: out of the colliders of the last
    /// Step by the particle radius (in the board's plane for a planar rope). What holds the
    /// rope's end goes only where the end can follow.
    Vec3 Clear(Vec3 point) const;
    /// Where a straight piece of rope from a to b would bend round a collider of the last
    /// Step: of those the segment cuts into (by more than half the particle radius), the one
    /// nearest to a, and the point clear of it nearest to the segment; none when it cuts none.
    std::optional<Vec3> Bend(Vec3 a, Vec3 b) const;

private:
    // A collider as this step meets it: what its many segment tests share is worked out once.
    struct StepCollider {
        explicit StepCollider(const RopeCollider& collider);
        RopeCollider shape;
        Vec3 lower, upper;  // corners of its bounding box
        bool upright;       // a capsule along z, such as a pin standing out of the board
        float zLow, zHigh;  // an upright capsule's straight part
        // Calls use(RopeSurfacePoint) with its surface point nearest to the segment ab.
        template <typename Use>
        void Nearest(Vec3 a, Vec3 b, Use use) const;
    };
    // A plane a segment's two particles stay in front of: dot(p, normal) >= offset.
    struct Contact {
        int segment;
        int collider;
        Vec3 normal;
        float offset;  // includes the particle radius
    };

    float ClampRestLength(float length) const;
    void FindContacts(float dt);
    // How the free particles move on at the start of a substep: by their velocity, kept in
    // part against damping, and by gravity's pull.
    struct Drift {
        float keep = 1.0f;
        Vec3 pull{0.0f};
    };
    // Solves the segments' lengths, drifting the free particles on first unless null.
    template <bool kFlat>
    void SolveDistances(float h, const Drift* drift);
    template <bool kFlat>
    void SolveContacts();
    void ReportContacts();
    bool SameStep(float dt, std::span<const RopeCollider> colliders) const;
    void WatchForRest();

    RopeDef _def;
    float _planeZ = 0.0f;
    Vec3 _start{0.0f};
    Vec3 _end{0.0f};
    Vec3 _endBefore{0.0f};  // where the end was held the step before
    float _endRest = 0.0f;  // the segment at the end that the cursor grows and shrinks
    float _lastSubstep = 0.0f;

    std::vector<Vec3> _positions;
    std::vector<Vec3> _previous;  // positions at the start of the substep (Verlet velocity)
    std::vector<float> _lambdas;
    std::vector<StepCollider> _colliders;
    std::vector<Contact> _contacts;
    bool _flatContacts = true;  // planar, and every contact pushes along the board's plane
    std::vector<RopeContact> _reported;

    // Sleeping: where the particles lay when the current still stretch began, and for how many
    // steps none has strayed from there.
    std::vector<Vec3> _stillSince;
    int _stillSteps = 0;
    bool _asleep = false;
    float _lastDt = 0.0f;
    std::uint64_t _moveMark = NextMoveMark();
    static std::uint64_t NextMoveMark();
};

}  // namespace rr
