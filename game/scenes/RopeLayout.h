#pragma once

namespace rr {
class Scene;
class Transform;
}  // namespace rr

namespace rr::game {

class Anchor;
class ItemController;
class Rope;

/// What the rope layout made, for the layouts that wire to it.
struct RopeLine {
    Rope& rope;
    Anchor& anchor;
    /// "Rope Start": the fixed point the rope runs from, where the dresses join it.
    Transform& start;
    /// "Anchor Target": where the anchor attaches.
    Transform& target;
};

/// Builds the rope line over the board: the rope's fixed start above the top left slot, six pins
/// on the "Pin" layer standing out of the board between the slots, the rope with its spline and
/// its end attached to the anchor, the anchor resting beside the start, and the anchor's target
/// below the bottom right slot. Hands the rope and the anchor to the item controller for its
/// tutorial, and has the rope settle its length whenever an item is picked up.
RopeLine BuildRope(Scene& scene, ItemController& items);

}  // namespace rr::game
