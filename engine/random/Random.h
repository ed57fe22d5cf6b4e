#pragma once
#include <cstdint>
#include <random>

namespace rr {

/// The game's random generator; the engine holds one (`Engine::Current().random()`), and tests
/// seed it for repeatable runs.
class Random {
public:
    /// A float in the closed range [min, max].
    float Range(float min, float max);
    /// An integer in the half-open range [min, max); returns min when max <= min.
    int Range(int min, int max);
    /// Restarts the sequence from a seed.
    void Seed(std::uint64_t seed);

private:
    std::mt19937_64 _generator{std::random_device{}()};
};

}  // namespace rr
