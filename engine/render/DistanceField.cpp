#include "engine/render/DistanceField.h"

#include <algorithm>
#include <cmath>

namespace rr {
namespace {

constexpr float kFar = 1e20f;

// Room for one line's work, kept from line to line: a glyph has hundreds of lines.
struct LineScratch {
    std::vector<float> values;
    std::vector<int> v;
    std::vector<float> z;
};

// Squared distances along one line to the nearest zero of `f` (0 at features, kFar elsewhere):
// the lower envelope of parabolas (Felzenszwalb and Huttenlocher).
void DistanceAlong(std::vector<float>& f, int n, int step, int first, LineScratch& scratch) {
    std::vector<float>& values = scratch.values;
    std::vector<int>& v = scratch.v;
    std::vector<float>& z = scratch.z;
    values.resize(static_cast<size_t>(n));
    v.resize(static_cast<size_t>(n));
    z.resize(static_cast<size_t>(n) + 1);
    for (int i = 0; i < n; ++i)
        values[static_cast<size_t>(i)] = f[static_cast<size_t>(first + i * step)];
    int k = 0;
    v[0] = 0;
    z[0] = -kFar;
    z[1] = kFar;
    const auto at = [&](int q) { return values[static_cast<size_t>(q)]; };
    for (int q = 1; q < n; ++q) {
        float s = 0.0f;
        while (true) {
            const int p = v[static_cast<size_t>(k)];
            s = ((at(q) + static_cast<float>(q * q)) - (at(p) + static_cast<float>(p * p))) /
                static_cast<float>(2 * q - 2 * p);
            if (s > z[static_cast<size_t>(k)] || k == 0)
                break;
            --k;
        }
        if (s <= z[static_cast<size_t>(k)]) {
            v[0] = q;  // only reachable with k == 0: q's parabola is lower everywhere
            z[1] = kFar;
            continue;
        }
        ++k;
        v[static_cast<size_t>(k)] = q;
        z[static_cast<size_t>(k)] = s;
        z[static_cast<size_t>(k) + 1] = kFar;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[static_cast<size_t>(k) + 1] < static_cast<float>(q))
            ++k;
        const int p = v[static_cast<size_t>(k)];
        f[static_cast<size_t>(first + q * step)] = static_cast<float>((q - p) * (q - p)) + at(p);
    }
}

// Distances in texels from every texel to the nearest one where `feature` holds.
std::vector<float> DistanceTo(const std::vector<float>& coverage, int w, int h, bool inside) {
    std::vector<float> f(coverage.size());
    for (size_t i = 0; i < coverage.size(); ++i)
        f[i] = (coverage[i] >= 0.5f) == inside ? 0.0f : kFar;
    LineScratch scratch;
    for (int x = 0; x < w; ++x)
        DistanceAlong(f, h, w, x, scratch);
    for (int y = 0; y < h; ++y)
        DistanceAlong(f, w, 1, y * w, scratch);
    for (float& d : f)
        d = std::sqrt(d);
    return f;
}

}  // namespace

std::vector<std::uint8_t> DistanceField(const std::vector<float>& coverage, int w, int h,
                                        int spread) {
    const std::vector<float> toOutside = DistanceTo(coverage, w, h, false);
    const std::vector<float> toInside = DistanceTo(coverage, w, h, true);
    std::vector<std::uint8_t> field(coverage.size());
    for (size_t i = 0; i < coverage.size(); ++i) {
        const bool in = coverage[i] >= 0.5f;
        float d = in ? toOutside[i] - 0.5f : -(toInside[i] - 0.5f);
        if (std::abs(d) < 1.0f)
            d = coverage[i] - 0.5f;
        const float value = 0.5f + 0.5f * d / static_cast<float>(spread);
        field[i] = static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    return field;
}

}  // namespace rr
