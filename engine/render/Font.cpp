/*
 * Turns a baked font's whole-texel metrics into the ems and 0..1 atlas coordinates that text is
 * laid out and drawn with. Loading falls back to the built-in font when reading throws a
 * ContentError, so callers get a usable font either way. After construction the tables stay fixed,
 * and lookups are plain array indexing.
 */
#include "engine/render/Font.h"

#include <string>

#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/log/Log.h"

namespace rr {

std::unique_ptr<Font> Font::Load(std::string_view contentFile) {
    try {
        return std::make_unique<Font>(BakedFont::Read(Content::ReadText(contentFile)));
    } catch (const ContentError& error) {
        const std::string what = error.what();
        // A missing file's message names it already.
        const std::string reason = what.find(contentFile) == std::string::npos
                                       ? std::string(contentFile) + ": " + what
                                       : what;
        Log::Error("The game's font cannot be read (" + reason +
                   "); its text is drawn in the built-in font");
    }
    return BuiltIn();
}

Font::Font(const BakedFont& baked, bool builtIn)
    : _atlasSize(baked.atlasSize),
      _atlas(baked.atlas),
      _ascent(baked.ascent),
      _descent(baked.descent),
      _lineHeight(baked.lineHeight),
      _builtIn(builtIn) {
    const float em = static_cast<float>(baked.emTexels);
    const float atlasSize = static_cast<float>(baked.atlasSize);
    _spread = static_cast<float>(baked.spread) / em;
    for (int i = 0; i < kCount; ++i) {
        const BakedFont::Glyph& from = baked.glyphs[static_cast<size_t>(i)];
        Glyph& glyph = _glyphs[static_cast<size_t>(i)];
        glyph.advance = from.advance;
        // The advance is set before this skip, so a space still moves the pen while its size and
        // uvs stay zero.
        if (from.w == 0)
            continue;  // nothing to draw: a space
        glyph.uvMin = {static_cast<float>(from.x) / atlasSize,
                       static_cast<float>(from.y) / atlasSize};
        glyph.uvMax = {static_cast<float>(from.x + from.w) / atlasSize,
                       static_cast<float>(from.y + from.h) / atlasSize};
        // The baked top runs downwards, so the picture's bottom is top + h, negated for y up. In
        // the built-in font, top -32 and h 46 at 44 texels an em give -14 / 44, about -0.32 em.
        glyph.offset = {static_cast<float>(from.left) / em,
                        -static_cast<float>(from.top + from.h) / em};
        glyph.size = {static_cast<float>(from.w) / em, static_cast<float>(from.h) / em};
    }
    // A full 95 x 95 table, zero for unlisted pairs. Both characters of a listed pair must be
    // printable ASCII, as they form the index directly.
    _kerning.assign(static_cast<size_t>(kCount * kCount), 0.0f);
    for (const BakedFont::Kerning& pair : baked.kerning)
        _kerning[static_cast<size_t>((pair.left - kFirst) * kCount + (pair.right - kFirst))] =
            pair.ems;
}

const Glyph& Font::Find(char c) const {
    // Bytes above ASCII land here whether char is signed (below kFirst) or unsigned (above kLast).
    if (c < kFirst || c > kLast)
        c = '?';
    return _glyphs[static_cast<size_t>(c - kFirst)];
}

float Font::Kerning(char left, char right) const {
    if (left < kFirst || left > kLast || right < kFirst || right > kLast)
        return 0.0f;
    return _kerning[static_cast<size_t>((left - kFirst) * kCount + (right - kFirst))];
}

}  // namespace rr
