// fontbake: bakes an outline font into the game's font file (BakedFont), the printable ASCII
// characters drawn once into a distance-field atlas. It runs on the game's own font in the
// source tree, never on a player's machine, so the game itself parses no outline font.
//   fontbake FONT.ttf OUT.font
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include "engine/render/BakedFont.h"
#include "engine/render/DistanceField.h"

namespace {

// Each glyph is drawn with its em this many texels high, with room for the distance around it.
constexpr int kEmTexels = 44;
constexpr int kPadding = 6;
constexpr int kAtlasSize = 512;

bool Bake(const std::string& ttf, rr::BakedFont& font) {
    using rr::BakedFont;
    const auto* data = reinterpret_cast<const unsigned char*>(ttf.data());
    stbtt_fontinfo info;
    if (ttf.size() < 12 || stbtt_GetFontOffsetForIndex(data, 0) < 0 ||
        !stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0)))
        return false;
    const float em = static_cast<float>(kEmTexels);
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, em);
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    font.atlasSize = kAtlasSize;
    font.emTexels = kEmTexels;
    font.spread = kPadding;
    font.ascent = static_cast<float>(ascent) * scale / em;
    font.descent = static_cast<float>(descent) * scale / em;
    font.lineHeight = static_cast<float>(ascent - descent + gap) * scale / em;
    font.atlas.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    // Shelves from the top-left: each glyph goes right of the last, a full row starts a shelf.
    int x = 0;
    int y = 0;
    int shelf = 0;
    for (char c = BakedFont::kFirst; c <= BakedFont::kLast; ++c) {
        BakedFont::Glyph& glyph = font.glyphs[static_cast<size_t>(c - BakedFont::kFirst)];
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&info, c, &advance, &bearing);
        glyph.advance = static_cast<float>(advance) * scale / em;
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        stbtt_GetCodepointBitmapBox(&info, c, scale, scale, &x0, &y0, &x1, &y1);
        if (x1 <= x0 || y1 <= y0)
            continue;  // nothing to draw: a space
        const int w = x1 - x0 + 2 * kPadding;
        const int h = y1 - y0 + 2 * kPadding;
        std::vector<unsigned char> bitmap(static_cast<size_t>(w * h), 0);
        stbtt_MakeCodepointBitmap(&info, bitmap.data() + kPadding * w + kPadding, x1 - x0, y1 - y0,
                                  w, scale, scale, c);
        std::vector<float> coverage(bitmap.size());
        for (size_t i = 0; i < bitmap.size(); ++i)
            coverage[i] = static_cast<float>(bitmap[i]) / 255.0f;
        const std::vector<std::uint8_t> sdf = rr::DistanceField(coverage, w, h, kPadding);
        if (x + w > kAtlasSize) {
            x = 0;
            y += shelf + 1;
            shelf = 0;
        }
        if (y + h > kAtlasSize) {
            std::cerr << "fontbake: the glyphs do not fit the atlas\n";
            return false;
        }
        for (int row = 0; row < h; ++row)
            std::copy_n(sdf.begin() + row * w, w, font.atlas.begin() + (y + row) * kAtlasSize + x);
        // stb's offsets run down from the baseline to the picture's top.
        glyph = {x, y, w, h, x0 - kPadding, y0 - kPadding, glyph.advance};
        x += w + 1;
        shelf = std::max(shelf, h);
    }
    for (char a = BakedFont::kFirst; a <= BakedFont::kLast; ++a) {
        for (char b = BakedFont::kFirst; b <= BakedFont::kLast; ++b) {
            const int kern = stbtt_GetGlyphKernAdvance(&info, stbtt_FindGlyphIndex(&info, a),
                                                       stbtt_FindGlyphIndex(&info, b));
            if (kern != 0)
                font.kerning.push_back({a, b, static_cast<float>(kern) * scale / em});
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: fontbake FONT.ttf OUT.font\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string ttf(std::istreambuf_iterator<char>(in), {});
    rr::BakedFont font;
    if (!in.good() && !in.eof()) {
        std::cerr << "fontbake: cannot read " << argv[1] << "\n";
        return 1;
    }
    if (!Bake(ttf, font)) {
        std::cerr << "fontbake: " << argv[1] << " is not a font it can bake\n";
        return 1;
    }
    const std::string out = font.Write();
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file.flush()) {
        std::cerr << "fontbake: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
