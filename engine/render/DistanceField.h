#pragma once
#include <cstdint>
#include <vector>

namespace rr {

/// A picture's coverage (0..1 per texel, `width` x `height`, row by row) turned into a signed
/// distance field: 128 on the outline, reaching 0 outside and 255 inside `spread` texels away.
/// Texels on the outline take their distance from their coverage, finer than the distance
/// between texel centres.
std::vector<std::uint8_t> DistanceField(const std::vector<float>& coverage, int width, int height,
                                        int spread);

}  // namespace rr
