#pragma once
#include <string>

namespace rr::game {

/// The words the upgrade panels share.
namespace EffectText {

/// A factor as the share it adds or takes, to the nearest percent: 1.1 is "10 %", 0.75 "25 %".
std::string Percent(float factor);

}  // namespace EffectText

}  // namespace rr::game
