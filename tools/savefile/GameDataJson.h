#pragma once
#include <string>
#include <string_view>

#include "game/core/GameData.h"

// The player record as canonical JSON: keys sorted, two-space indent, floats as
// "0x<bits> (<shortest decimal>)", enums as "Name (value)", lists holding their elements only.
namespace rr::game::GameDataJson {

/// The record as canonical JSON text, ending with a newline.
std::string ToJson(const GameData& gameData);

/// The record that canonical JSON text describes. Throws std::runtime_error naming the field
/// that is missing, unknown or malformed.
GameData FromJson(std::string_view text);

/// A float as "0x<8 hex digits of its bits> (<decimal>)": the decimal is the shortest %.Pg
/// (P = 1..9) that reads back to the same float, or nan, inf, -inf.
std::string FloatText(float value);

}  // namespace rr::game::GameDataJson
