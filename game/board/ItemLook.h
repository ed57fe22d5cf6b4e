#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace rr {
class MeshRenderer;
class WorldText;
}  // namespace rr

namespace rr::game {

class Item;

/// How an item shows its type and rank: adders in mint, multipliers in gold, both deepening as
/// the rank rises, and a tile a step larger per rank (models ItemModel(rank)), so a merge
/// visibly makes something bigger. The mesh's alpha and scale are the item's own (they animate
/// while it is dragged or pops) and are left alone.
class ItemLook : public Component {
public:
    Ref<MeshRenderer> mesh;
    Ref<WorldText> valueText;

    void OnFrame() override;
};

/// Ranks up to this one have tiles of their own size; higher ranks share the largest.
inline constexpr int kLargestItemRank = 6;
/// The name of the tile model of a rank.
std::string ItemModel(int rank);
/// How much larger than rank 1's the tile of a rank is.
float ItemSize(int rank);

}  // namespace rr::game
