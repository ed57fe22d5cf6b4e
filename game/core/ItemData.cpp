/*
 * Fills an item's record; the constructor splits the position into floats through SetPosition.
 */
#include "game/core/ItemData.h"

namespace rr::game {

ItemData::ItemData(ItemType type, int rank, Vec3 position) : Type(type), Rank(rank) {
    SetPosition(position);
}

void ItemData::SetPosition(Vec3 position) {
    _pX = position.x;
    _pY = position.y;
    _pZ = position.z;
}

}  // namespace rr::game
