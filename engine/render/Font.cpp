#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <utility>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/log/Log.h"

namespace rr {
namespace {

// Each glyph is drawn with its em this many texels high, with room for the distance around it.
constexpr float kEmTexels = 44.0f;
constexpr int kPadding = 6;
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

// The glyph's coverage turned into a distance field scaled so that 0.5 (128) is the outline
// and kPadding texels either side reach 0 and 1. Texels on the outline take their distance
// from their coverage, which is finer than the distance between texel centres.
std::vector<std::uint8_t> DistanceField(const std::vector<float>& coverage, int w, int h) {
    const std::vector<float> toOutside = DistanceTo(coverage, w, h, false);
    const std::vector<float> toInside = DistanceTo(coverage, w, h, true);
    std::vector<std::uint8_t> field(coverage.size());
    for (size_t i = 0; i < coverage.size(); ++i) {
        const bool in = coverage[i] >= 0.5f;
        float d = in ? toOutside[i] - 0.5f : -(toInside[i] - 0.5f);
        if (std::abs(d) < 1.0f)
            d = coverage[i] - 0.5f;
        const float value = 0.5f + 0.5f * d / static_cast<float>(kPadding);
        field[i] = static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    return field;
}

}  // namespace

std::unique_ptr<Font> Font::Load(std::string_view contentFile) {
    try {
        auto font = std::make_unique<Font>(Content::ReadText(contentFile));
        if (font->IsValid())
            return font;
        Log::Error(std::string(contentFile) + " is not a font the game can draw");
    } catch (const ContentError& error) {
        Log::Error(std::string("The game's font could not be read: ") + error.what());
    }
    return nullptr;
}

Font::Font(std::string ttf) : _ttf(std::move(ttf)) {
    const auto* data = reinterpret_cast<const unsigned char*>(_ttf.data());
    stbtt_fontinfo info;
    if (_ttf.size() < 12 || stbtt_GetFontOffsetForIndex(data, 0) < 0 ||
        !stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0)))
        return;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, kEmTexels);
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    _ascent = static_cast<float>(ascent) * scale / kEmTexels;
    _descent = static_cast<float>(descent) * scale / kEmTexels;
    _lineHeight = static_cast<float>(ascent - descent + gap) * scale / kEmTexels;
    _spread = static_cast<float>(kPadding) / kEmTexels;

    std::vector<std::uint8_t> atlas(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    // Shelves from the top-left: each glyph goes right of the last, a full row starts a shelf.
    int x = 0;
    int y = 0;
    int shelf = 0;
    for (char c = kFirst; c <= kLast; ++c) {
        Glyph& glyph = _glyphs[static_cast<size_t>(c - kFirst)];
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&info, c, &advance, &bearing);
        glyph.advance = static_cast<float>(advance) * scale / kEmTexels;
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        stbtt_GetCodepointBitmapBox(&info, c, scale, scale, &x0, &y0, &x1, &y1);
        if (x1 <= x0 || y1 <= y0)
            continue;  // nothing to draw: a space
        const int w = x1 - x0 + 2 * kPadding;
        const int h = y1 - y0 + 2 * kPadding;
        const int xoff = x0 - kPadding;
        const int yoff = y0 - kPadding;
        std::vector<unsigned char> bitmap(static_cast<size_t>(w * h), 0);
        stbtt_MakeCodepointBitmap(&info, bitmap.data() + kPadding * w + kPadding, x1 - x0, y1 - y0,
                                  w, scale, scale, c);
        std::vector<float> coverage(bitmap.size());
        for (size_t i = 0; i < bitmap.size(); ++i)
            coverage[i] = static_cast<float>(bitmap[i]) / 255.0f;
        const std::vector<std::uint8_t> sdf = DistanceField(coverage, w, h);
        if (x + w > kAtlasSize) {
            x = 0;
            y += shelf + 1;
            shelf = 0;
        }
        if (y + h > kAtlasSize)
            return;  // cannot happen with printable ASCII at this size; an invalid font then
        for (int row = 0; row < h; ++row)
            std::copy_n(sdf.begin() + row * w, w, atlas.begin() + (y + row) * kAtlasSize + x);
        const float atlasSize = kAtlasSize;
        glyph.uvMin = {static_cast<float>(x) / atlasSize, static_cast<float>(y) / atlasSize};
        glyph.uvMax = {static_cast<float>(x + w) / atlasSize,
                       static_cast<float>(y + h) / atlasSize};
        // stb's offsets run down from the baseline to the picture's top.
        glyph.offset = {static_cast<float>(xoff) / kEmTexels,
                        -static_cast<float>(yoff + h) / kEmTexels};
        glyph.size = {static_cast<float>(w) / kEmTexels, static_cast<float>(h) / kEmTexels};
        x += w + 1;
        shelf = std::max(shelf, h);
    }
    const int count = kLast - kFirst + 1;
    _kerning.assign(static_cast<size_t>(count * count), 0.0f);
    std::vector<int> indices(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        indices[static_cast<size_t>(i)] = stbtt_FindGlyphIndex(&info, kFirst + i);
    for (int a = 0; a < count; ++a) {
        for (int b = 0; b < count; ++b) {
            const int kern = stbtt_GetGlyphKernAdvance(&info, indices[static_cast<size_t>(a)],
                                                       indices[static_cast<size_t>(b)]);
            _kerning[static_cast<size_t>(a * count + b)] =
                static_cast<float>(kern) * scale / kEmTexels;
        }
    }
    _atlas = std::move(atlas);
}

const Glyph& Font::Find(char c) const {
    if (c < kFirst || c > kLast)
        c = '?';
    return _glyphs[static_cast<size_t>(c - kFirst)];
}

float Font::Kerning(char left, char right) const {
    if (left < kFirst || left > kLast || right < kFirst || right > kLast)
        return 0.0f;
    const int count = kLast - kFirst + 1;
    return _kerning[static_cast<size_t>((left - kFirst) * count + (right - kFirst))];
}

}  // namespace rr
