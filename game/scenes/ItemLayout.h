#pragma once
#include <memory>

#include "engine/scene/Template.h"

namespace rr {
class Scene;
}

namespace rr::game {

struct Board;
class ItemController;
struct Screens;
class ProgressionData;

/// The side of an item's box, in world units. An item fills most of its slot (slots are one
/// unit apart) and stands out of the board towards the camera, so the pointer finds the item
/// before the "Input" surface behind it.
inline constexpr float kItemSize = 0.8f;

/// The merge item template: the item with its collider, the mesh holder that the drag and pop
/// animations scale and fade, the value text, and the place holder and text holder that the
/// price-change effect copies.
Template ItemTemplate();

/// Builds the item controller with its authored references: the board's slots, the tutorial
/// hand, the tap hint's point on the in-game UI, the item template and the economy tables.
ItemController& BuildItems(Scene& scene, const Board& board, const Screens& screens,
                           std::shared_ptr<const ProgressionData> progression);

}  // namespace rr::game
