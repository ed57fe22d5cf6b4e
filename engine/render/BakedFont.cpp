/*
 * Converts a baked font to and from one byte string: a header, fixed-size glyph records, a counted
 * list of kerning pairs, then the atlas rows in use. Write appends the fields in the order Read
 * takes them, so a change to one needs the same change in the other and in the size constants.
 * Read checks each section's length before reading its fields, and the values before returning the
 * font. A failed check throws ContentError, so no half-read font reaches the caller.
 */
#include "engine/render/BakedFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/content/ContentError.h"

namespace rr {
namespace {

constexpr std::string_view kMagic{"RRFONT\x01\x00", 8};
// The magic, four 16-bit numbers and three floats: 28 bytes.
constexpr std::size_t kHeader = 8 + 4 * 2 + 3 * 4;
// Six 16-bit numbers and the advance: 16 bytes a glyph.
constexpr std::size_t kGlyphBytes = 6 * 2 + 4;
constexpr std::size_t kPairBytes = 2 + 4;

// Low byte first, keeping only the low 16 bits. A negative offset goes out in two's complement: -3
// becomes fd ff, which S16 turns back into -3.
void Put16(std::string& out, int value) {
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>((value >> 8) & 0xff);
}

void PutFloat(std::string& out, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);  // no std::bit_cast in the page's library
    // Shifting instead of copying the bytes fixes the order in the file, whatever the machine's
    // own order is.
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((bits >> (8 * i)) & 0xff);
}

// Reads fields in order; the length was checked before any is read.
class Fields {
public:
    explicit Fields(std::string_view bytes) : _bytes(bytes) {}

    int U16() {
        const int value = Byte(0) | Byte(1) << 8;
        _at += 2;
        return value;
    }
    int S16() { return static_cast<std::int16_t>(static_cast<std::uint16_t>(U16())); }
    int U8() {
        const int value = Byte(0);
        ++_at;
        return value;
    }
    float Float() {
        std::uint32_t bits = 0;
        // Starts from the last byte, the highest one, to undo PutFloat's order.
        for (int i = 3; i >= 0; --i)
            bits = bits << 8 | static_cast<std::uint32_t>(Byte(i));
        _at += 4;
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    std::size_t At() const { return _at; }

private:
    // Without the unsigned cast a byte of 0xff could become -1, and its sign bits would spoil the
    // number U16 puts together. The offset is not checked here.
    int Byte(std::size_t offset) const { return static_cast<unsigned char>(_bytes[_at + offset]); }

    std::string_view _bytes;
    std::size_t _at = 0;
};

[[noreturn]] void Refuse(const std::string& reason) {
    throw ContentError(reason);
}

void Need(bool holds, const char* reason) {
    if (!holds)
        Refuse(reason);
}

// Both ends are allowed; NaN and infinities are refused.
bool Within(float value, float low, float high) {
    return std::isfinite(value) && value >= low && value <= high;
}

}  // namespace

std::string BakedFont::Write() const {
    // Only the rows down to the lowest glyph picture are stored: if that one has y 40 and h 12, 52
    // rows go out.
    int rows = 0;
    for (const Glyph& glyph : glyphs)
        rows = std::max(rows, glyph.y + glyph.h);
    std::string out(kMagic);
    Put16(out, atlasSize);
    Put16(out, emTexels);
    Put16(out, spread);
    Put16(out, rows);
    PutFloat(out, ascent);
    PutFloat(out, descent);
    PutFloat(out, lineHeight);
    for (const Glyph& glyph : glyphs) {
        for (const int value : {glyph.x, glyph.y, glyph.w, glyph.h, glyph.left, glyph.top})
            Put16(out, value);
        PutFloat(out, glyph.advance);
    }
    Put16(out, static_cast<int>(kerning.size()));
    // The pairs go out in the order they are held, without sorting; Read refuses them unless they
    // ascend by left, then right character.
    for (const Kerning& pair : kerning) {
        out += pair.left;
        out += pair.right;
        PutFloat(out, pair.ems);
    }
    // The atlas must hold at least this many bytes, stored row by row.
    out.append(reinterpret_cast<const char*>(atlas.data()),
               static_cast<std::size_t>(rows) * static_cast<std::size_t>(atlasSize));
    return out;
}

BakedFont BakedFont::Read(std::string_view bytes) {
    Need(bytes.size() >= kHeader && bytes.substr(0, kMagic.size()) == kMagic,
         "not a baked font of this game");
    BakedFont font;
    Fields in(bytes.substr(kMagic.size()));
    font.atlasSize = in.U16();
    font.emTexels = in.U16();
    font.spread = in.U16();
    const int rows = in.U16();
    font.ascent = in.Float();
    font.descent = in.Float();
    font.lineHeight = in.Float();
    Need(font.atlasSize >= 16 && font.atlasSize <= 4096, "its atlas is not 16 to 4096 texels wide");
    Need(font.emTexels >= 4 && font.emTexels <= 512, "its em is not 4 to 512 texels");
    Need(font.spread >= 1 && font.spread <= font.emTexels, "its spread is not 1 texel to an em");
    // Keeps the copy at the end inside the square atlas.
    Need(rows <= font.atlasSize, "it has more rows than its atlas");
    Need(Within(font.ascent, 0.0f, 4.0f) && Within(font.descent, -4.0f, 0.0f) &&
             Within(font.lineHeight, 0.01f, 8.0f),
         "its line metrics are out of range");

    const std::size_t size = static_cast<std::size_t>(font.atlasSize);
    const std::size_t glyphsEnd = kHeader + kCount * kGlyphBytes;
    // The 2 extra bytes are the kerning count, which is read right after the glyphs.
    Need(bytes.size() >= glyphsEnd + 2, "it is cut short in its glyphs");
    Fields glyphs(bytes.substr(kHeader));
    const int reach = 8 * font.emTexels;
    for (Glyph& glyph : font.glyphs) {
        glyph.x = glyphs.U16();
        glyph.y = glyphs.U16();
        glyph.w = glyphs.U16();
        glyph.h = glyphs.U16();
        glyph.left = glyphs.S16();
        glyph.top = glyphs.S16();
        glyph.advance = glyphs.Float();
        // A glyph without a picture has both sizes 0; just one of them being 0 is refused.
        Need((glyph.w == 0) == (glyph.h == 0), "a glyph has a picture of no width or no height");
        Need(glyph.x + glyph.w <= font.atlasSize && glyph.y + glyph.h <= rows,
             "a glyph's picture lies outside the atlas");
        Need(std::abs(glyph.left) <= reach && std::abs(glyph.top) <= reach,
             "a glyph's picture lies far from its pen");
        Need(Within(glyph.advance, 0.0f, 4.0f), "a glyph's advance is out of range");
    }
    const std::size_t pairs = static_cast<std::size_t>(glyphs.U16());
    // The count comes from the file, so the end is worked out and checked before any pair is read:
    // 3 pairs take 18 bytes.
    const std::size_t pairsEnd = glyphsEnd + 2 + pairs * kPairBytes;
    Need(bytes.size() >= pairsEnd, "it is cut short in its kerning");
    // The check above keeps this subtraction from wrapping. Asking for equality also refuses extra
    // bytes after the atlas.
    Need(bytes.size() - pairsEnd == static_cast<std::size_t>(rows) * size,
         "its atlas is not as long as its rows say");
    Fields kerns(bytes.substr(glyphsEnd + 2));
    font.kerning.resize(pairs);
    for (std::size_t i = 0; i < pairs; ++i) {
        Kerning& pair = font.kerning[i];
        pair.left = static_cast<char>(kerns.U8());
        pair.right = static_cast<char>(kerns.U8());
        pair.ems = kerns.Float();
        Need(pair.left >= kFirst && pair.left <= kLast && pair.right >= kFirst &&
                 pair.right <= kLast,
             "a kerning pair names a character it has not");
        // Strictly ascending, so a repeated pair is refused too: A-V then A-W passes, A-V twice
        // does not.
        Need(i == 0 || std::pair(font.kerning[i - 1].left, font.kerning[i - 1].right) <
                           std::pair(pair.left, pair.right),
             "its kerning pairs are not in order");
        Need(Within(pair.ems, -1.0f, 1.0f), "a kerning pair is out of range");
    }
    // The file leaves out the rows below the last picture; filling with zeros first makes the
    // atlas a full square again.
    font.atlas.assign(size * size, 0);
    std::memcpy(font.atlas.data(), bytes.data() + pairsEnd, static_cast<std::size_t>(rows) * size);
    return font;
}

}  // namespace rr
