#pragma once
#include <memory>

#include "game/core/GameData.h"

namespace rr::bench {

/// The benches' standard board: twelve items, one in every slot, adders and multipliers in
/// turn and no two equal (nothing to merge), at the given rope length step.
inline game::GameData StandardRecord(int ropeStep) {
    game::GameData record;
    record.HasTutorialShown = true;
    record.RopeLengthIndex = ropeStep;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            const int n = row * 4 + column;
            const auto type = n % 2 == 0 ? game::ItemType::Adder : game::ItemType::Multiplier;
            record.ItemDatas.push_back(std::make_shared<game::ItemData>(
                type, n / 2 + 1,
                Vec3{-1.5f + static_cast<float>(column), static_cast<float>(row), 0.0f}));
        }
    }
    return record;
}

}  // namespace rr::bench
