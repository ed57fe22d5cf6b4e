#pragma once
#include "engine/math/Math.h"

namespace rr {
class Scene;
class SimulatedRope;
class Transform;
}  // namespace rr

namespace rr::game {

class Anchor;
class ItemController;
class Rope;

/// The rope's fixed start above the top left slot, where the dress queue along the board's top
/// ends. The board's slots are one unit apart, x from -1.5 to 1.5 and y from 0 to 2, in z = 0.
inline constexpr Vec3 kRopeStart{-2.0f, 3.3f, 0.0f};
/// Where the anchor rests at the start of every level: the board's bottom left corner, level with
/// its target across the board, clear of the queue and of the items, the rope hanging straight
/// down the board's left edge to it.
inline constexpr Vec3 kAnchorRest{-2.0f, -1.2f, 0.0f};
/// Where the anchor attaches: below the bottom right slot, so that a rope laid there crosses the
/// board and a longer one can wind round the level's pins.
inline constexpr Vec3 kAnchorTarget{2.0f, -1.2f, 0.0f};

/// What the rope layout made, for the layouts that wire to it.
struct RopeLine {
    Rope& rope;
    SimulatedRope& simulated;
    Anchor& anchor;
    /// "Rope Start": the fixed point the rope runs from, where the dresses join it.
    Transform& start;
    /// "Anchor Target": where the anchor attaches.
    Transform& target;
};

/// Builds the rope line over the board: the rope's fixed start, the rope with its spline and its
/// end attached to the anchor, the anchor at its rest and its target (the pins the rope winds
/// round come with each level's content). Hands the rope and the anchor to the item controller
/// for its tutorial.
RopeLine BuildRope(Scene& scene, ItemController& items);

/// Puts the rope line back at rest, as at the start of every level: the anchor unattached at its
/// rest, the rope lying straight to it, the dresses halted until the player lays it again.
void RestRopeLine(Anchor& anchor, Rope& rope, SimulatedRope& simulated);

}  // namespace rr::game
