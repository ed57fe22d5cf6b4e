/*
 * Draws floats and integers from one 64-bit Mersenne Twister, so both kinds of draw advance the
 * same sequence, which Seed restarts.
 */
#include "engine/random/Random.h"

namespace rr {

float Random::Range(float min, float max) {
    if (max <= min)
        return min;
    // 24 random bits give every float step of [0, 1] including both ends.
    const auto bits = static_cast<std::uint32_t>(_generator() >> 40);
    const float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * t;
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    // The distribution includes both its ends, so Range(0, 3) asks for 0 to 2.
    std::uniform_int_distribution<long long> dist(min, static_cast<long long>(max) - 1);
    return static_cast<int>(dist(_generator));
}

void Random::Seed(std::uint64_t seed) {
    _generator.seed(seed);
}

}  // namespace rr
