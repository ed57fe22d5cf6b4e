#pragma once
#include <cstdint>

namespace rr {

/// The one shared random generator of the game; tests seed it for repeatable runs.
namespace Random {

/// A float in the closed range [min, max].
float Range(float min, float max);
/// An integer in the half-open range [min, max); returns min when max <= min.
int Range(int min, int max);
/// Restarts the sequence from a seed.
void Seed(std::uint64_t seed);

}  // namespace Random

}  // namespace rr
