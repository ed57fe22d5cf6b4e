#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/nrbf/Graph.h"
#include "game/core/GameData.h"

// The save file's layout: the player record as the object graph that the platform's binary
// formatter writes for the game's GameData class, its ItemData items and the standard
// library's generic list and dictionary.
namespace rr::game::GameDataFormat {

/// The library that the game's own classes (GameData, ItemData, ItemType) belong to.
inline constexpr std::string_view kLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

/// More than any save file holds: a full board, every upgrade and many thousands of level
/// events take a small part of it. A larger file is refused unread.
inline constexpr std::size_t kMaxFileSize = 4 * 1024 * 1024;

/// The bytes of a save file holding the record.
std::vector<std::uint8_t> Save(const GameData& gameData);
/// The record a save file holds. Throws std::runtime_error (nrbf::FormatError for a broken
/// stream) naming what does not match; never returns a partial record.
GameData Load(std::span<const std::uint8_t> bytes);

/// The record as an object graph. Lists are written with the capacity and version that adding
/// their elements one by one gives, the dictionary with the bucket count adding gives.
nrbf::Graph ToGraph(const GameData& gameData);
/// The record held by a graph whose root must be a GameData with exactly its members.
GameData FromGraph(const nrbf::Graph& graph);

}  // namespace rr::game::GameDataFormat
