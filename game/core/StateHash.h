#pragma once
#include <cstdint>

namespace rr {
class World;
}

namespace rr::game {

struct GameData;

/// A fingerprint of a running game, equal on two runs only when they are the same game to the
/// bit: every live object's name, activity, local position, rotation and scale (and a UI
/// object's anchored position and size), in scene and creation order, then the saved record's
/// bytes with the build's version left out (so builds of other versions compare); no record
/// before the game scene has one.
std::uint64_t StateHash(const World& world, const GameData* record);

/// The state hash of the engine running now: its world and the game controller's record.
std::uint64_t CurrentStateHash();

}  // namespace rr::game
