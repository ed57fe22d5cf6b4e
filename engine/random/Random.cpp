#include "engine/random/Random.h"

#include <random>

namespace rr::Random {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

}  // namespace

float Range(float min, float max) {
    if (max <= min)
        return min;
    // 24 random bits give every float step of [0, 1] including both ends.
    const auto bits = static_cast<std::uint32_t>(Generator()() >> 40);
    const float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * t;
}

int Range(int min, int max) {
    if (max <= min)
        return min;
    std::uniform_int_distribution<long long> dist(min, static_cast<long long>(max) - 1);
    return static_cast<int>(dist(Generator()));
}

void Seed(std::uint64_t seed) {
    Generator().seed(seed);
}

}  // namespace rr::Random
