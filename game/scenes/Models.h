#pragma once

namespace rr {
class MeshLibrary;
}

namespace rr::game {

/// The game's own meshes by name: the board, the item tiles, the pins, the anchor and its pad.
void RegisterModels(MeshLibrary& meshes);

/// The font every text of the game is drawn in.
inline constexpr const char* kFontFile = "fonts/Quicksand-Bold.font";

}  // namespace rr::game
