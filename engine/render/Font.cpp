#include "engine/render/Font.h"

#include <algorithm>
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
constexpr unsigned char kOnEdge = 128;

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

Font::Font(std::string ttf) : ttf_(std::move(ttf)) {
    const auto* data = reinterpret_cast<const unsigned char*>(ttf_.data());
    stbtt_fontinfo info;
    if (ttf_.size() < 12 || stbtt_GetFontOffsetForIndex(data, 0) < 0 ||
        !stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0)))
        return;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, kEmTexels);
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * scale / kEmTexels;
    descent_ = static_cast<float>(descent) * scale / kEmTexels;
    lineHeight_ = static_cast<float>(ascent - descent + gap) * scale / kEmTexels;
    spread_ = static_cast<float>(kPadding) / kEmTexels;

    std::vector<std::uint8_t> atlas(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    // Shelves from the top-left: each glyph goes right of the last, a full row starts a shelf.
    int x = 0;
    int y = 0;
    int shelf = 0;
    for (char c = kFirst; c <= kLast; ++c) {
        Glyph& glyph = glyphs_[static_cast<size_t>(c - kFirst)];
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&info, c, &advance, &bearing);
        glyph.advance = static_cast<float>(advance) * scale / kEmTexels;
        int w = 0;
        int h = 0;
        int xoff = 0;
        int yoff = 0;
        unsigned char* sdf =
            stbtt_GetCodepointSDF(&info, scale, c, kPadding, kOnEdge,
                                  static_cast<float>(kOnEdge) / kPadding, &w, &h, &xoff, &yoff);
        if (!sdf)
            continue;  // nothing to draw: a space
        if (x + w > kAtlasSize) {
            x = 0;
            y += shelf + 1;
            shelf = 0;
        }
        if (y + h > kAtlasSize) {
            stbtt_FreeSDF(sdf, nullptr);
            return;  // cannot happen with printable ASCII at this size; an invalid font then
        }
        for (int row = 0; row < h; ++row)
            std::copy_n(sdf + row * w, w, atlas.begin() + (y + row) * kAtlasSize + x);
        stbtt_FreeSDF(sdf, nullptr);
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
    kerning_.assign(static_cast<size_t>(count * count), 0.0f);
    for (int a = 0; a < count; ++a) {
        for (int b = 0; b < count; ++b) {
            const int kern = stbtt_GetCodepointKernAdvance(&info, kFirst + a, kFirst + b);
            kerning_[static_cast<size_t>(a * count + b)] =
                static_cast<float>(kern) * scale / kEmTexels;
        }
    }
    atlas_ = std::move(atlas);
}

const Glyph& Font::Find(char c) const {
    if (c < kFirst || c > kLast)
        c = '?';
    return glyphs_[static_cast<size_t>(c - kFirst)];
}

float Font::Kerning(char left, char right) const {
    if (left < kFirst || left > kLast || right < kFirst || right > kLast)
        return 0.0f;
    const int count = kLast - kFirst + 1;
    return kerning_[static_cast<size_t>((left - kFirst) * count + (right - kFirst))];
}

}  // namespace rr
