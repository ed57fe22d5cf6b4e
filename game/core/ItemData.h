#pragma once
#include <cstdint>

#include "engine/math/Math.h"

namespace rr::game {

/// The kind of an item: which value table it uses and what it does to a dress price.
enum class ItemType : std::int32_t { Adder = 0, Multiplier = 1 };

/// The persisted form of one item on the board. The live item and GameData::ItemDatas share
/// the same object.
struct ItemData {
    /// An item of that type and rank standing at a slot's world position.
    ItemData(ItemType type, int rank, Vec3 position);
    /// A copy of another item's record.
    ItemData(const ItemData& slotItemData) = default;
    ItemData& operator=(const ItemData&) = default;

    /// The slot's world position, kept as three separate floats.
    Vec3 Position() const { return {_pX, _pY, _pZ}; }
    void SetPosition(Vec3 position);

    ItemType Type = ItemType::Adder;
    std::int32_t Rank = 1;
    float _pX = 0.0f;
    float _pY = 0.0f;
    float _pZ = 0.0f;
};

}  // namespace rr::game
