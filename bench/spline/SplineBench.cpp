// One physics step of the dresses' spline: rebuilt from the rope's points, then 50 dresses
// move along it and read their place and heading.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/spline/SplineFollower.h"

namespace {

// A rope winding over the board with its particles 0.1 apart.
std::vector<rr::Vec3> WindingRope(int count) {
    std::vector<rr::Vec3> points(count);
    for (int i = 0; i < count; ++i) {
        const float s = 0.1f * static_cast<float>(i);
        points[i] = {s, 0.5f * std::sin(s), 0.0f};
    }
    return points;
}

void RebuildAndFollow(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<rr::Vec3> points = WindingRope(count);
    rr::Spline spline;
    std::vector<rr::SplineFollower> followers(50);
    for (std::size_t i = 0; i < followers.size(); ++i) {
        followers[i].follow = true;
        followers[i].speed = 2.0f;
        followers[i].SetFraction(static_cast<double>(i) / 60.0);
    }
    int step = 0;
    for (auto _ : state) {
        // The rope moves a little between steps.
        points[count / 2].y = 0.01f * static_cast<float>(step++ % 8);
        spline.SetPoints(points);
        rr::Vec3 sum{0.0f};
        for (rr::SplineFollower& follower : followers) {
            follower.Advance(spline, 0.02f);
            sum += follower.Position(spline) + follower.Tangent(spline);
        }
        benchmark::DoNotOptimize(sum);
    }
}

// The rebuild alone, as the rope does it every physics step.
void Rebuild(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<rr::Vec3> points = WindingRope(count);
    rr::Spline spline;
    int step = 0;
    for (auto _ : state) {
        points[count / 2].y = 0.01f * static_cast<float>(step++ % 8);
        spline.SetPoints(points);
        benchmark::DoNotOptimize(spline.Length());
    }
}

BENCHMARK(Rebuild)->Arg(112)->Unit(benchmark::kMicrosecond);
BENCHMARK(RebuildAndFollow)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
