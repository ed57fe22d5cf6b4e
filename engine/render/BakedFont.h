#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rr {

/// A font as the game draws it, baked ahead of time from its outlines (tools/fonts/fontbake):
/// the printable ASCII characters as distance-field pictures in one square atlas, with their
/// places on the line and the kerning between them. The game reads only this, never an
/// outline font, so a damaged or hostile font file meets nothing but the checks below.
struct BakedFont {
    static constexpr char kFirst = ' ';
    static constexpr char kLast = '~';
    static constexpr int kCount = kLast - kFirst + 1;

    /// A character's picture in atlas texels; w and h are 0 for one with nothing to draw.
    struct Glyph {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        /// From the pen position to the picture's top-left corner, y down.
        int left = 0;
        int top = 0;
        /// In ems.
        float advance = 0.0f;

        bool operator==(const Glyph&) const = default;
    };
    struct Kerning {
        char left = ' ';
        char right = ' ';
        float ems = 0.0f;

        bool operator==(const Kerning&) const = default;
    };

    int atlasSize = 0;  ///< texels on a side
    int emTexels = 0;   ///< texels of an em
    int spread = 0;     ///< texels from the outline at which the field reaches 0 or 255
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineHeight = 0.0f;
    std::array<Glyph, kCount> glyphs{};
    /// The pairs whose kerning is not zero.
    std::vector<Kerning> kerning;
    /// atlasSize x atlasSize texels, row 0 at the top.
    std::vector<std::uint8_t> atlas;

    bool operator==(const BakedFont&) const = default;

    /// The file's bytes: a fixed header, the glyphs, the kerning pairs, then the atlas's rows
    /// down to the last one any picture uses, all little-endian.
    std::string Write() const;
    /// Reads the bytes of a baked font file, checking every field: its sizes, each picture
    /// inside the atlas, each number finite and in a sensible range, the length exact. Throws
    /// ContentError with the reason (without a file name) when anything is off.
    static BakedFont Read(std::string_view bytes);
};

}  // namespace rr
