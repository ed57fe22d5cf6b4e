#pragma once
#include <string>

namespace rr::game {

/// The short notation of every amount the game shows: at most one decimal and a magnitude
/// letter ("7.3", "1.2K", "2.1B"), with "." as the decimal separator on every machine.
namespace PriceText {

/// The short notation of an amount; every float yields a text ("NaN" for not-a-number).
std::string GetText(float price);
/// The short notation of an integer amount, taken as the nearest 32-bit float.
std::string GetText(int price);

}  // namespace PriceText

}  // namespace rr::game
