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
    // Our own rule rather than std::uniform_int_distribution, whose algorithm each standard
    // library chooses: the page and the desktop must draw the same numbers. Draws past the
    // largest whole multiple of the span are drawn again, so every value is equally likely.
    const auto span = static_cast<std::uint64_t>(static_cast<long long>(max) - min);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw = _generator();
    while (draw >= limit)
        draw = _generator();
    return static_cast<int>(min + static_cast<long long>(draw % span));
}

void Random::Seed(std::uint64_t seed) {
    _generator.seed(seed);
}

}  // namespace rr
