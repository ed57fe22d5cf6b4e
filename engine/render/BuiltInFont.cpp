// The game's built-in pixel font: drawn when its own font file cannot be read, so that text
// stays readable. It is part of the program, so nothing it draws comes from a file.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/DistanceField.h"
#include "engine/render/Font.h"

namespace rr {
namespace {

// Each printable ASCII character, ' ' to '~', as 9 rows of 5 pixels (bit 4 is the left one), in
// hex: 7 rows down to the baseline, 2 below it.
constexpr const char* kPixels[BakedFont::kCount] = {
    "000000000000000000", "040404040400040000", "0a0a00000000000000",
    "0a0a1f0a1f0a0a0000",  //   ! " #
    "040f140e051e040000", "181902040813030000", "0c12140815120d0000",
    "040400000000000000",  // $ % & '
    "020408080804020000", "080402020204080000", "0004150e1504000000",
    "0004041f0404000000",  // ( ) * +
    "000000000004040800", "0000001f0000000000", "000000000000040000",
    "000102040810000000",  // , - . /
    "0e11131519110e0000", "040c040404040e0000", "0e11010204081f0000",
    "1f02040201110e0000",  // 0 1 2 3
    "02060a121f02020000", "1f101e0101110e0000", "0608101e11110e0000",
    "1f0102040808080000",  // 4 5 6 7
    "0e11110e11110e0000", "0e11110f01020c0000", "000400000004000000",
    "000400000004040800",  // 8 9 : ;
    "020408100804020000", "00001f001f00000000", "080402010204080000",
    "0e1101020400040000",  // < = > ?
    "0e11010d15150e0000", "0e11111f1111110000", "1e11111e11111e0000",
    "0e11101010110e0000",  // @ A B C
    "1c12111111121c0000", "1f10101e10101f0000", "1f10101e1010100000",
    "0e11101711110f0000",  // D E F G
    "1111111f1111110000", "0e04040404040e0000", "0702020202120c0000",
    "111214181412110000",  // H I J K
    "1010101010101f0000", "111b15151111110000", "111119151311110000",
    "0e11111111110e0000",  // L M N O
    "1e11111e1010100000", "0e11111115120d0000", "1e11111e1412110000",
    "0f10100e01011e0000",  // P Q R S
    "1f0404040404040000", "1111111111110e0000", "11111111110a040000",
    "1111111515150a0000",  // T U V W
    "11110a040a11110000", "11110a040404040000", "1f01020408101f0000",
    "0e08080808080e0000",  // X Y Z [
    "001008040201000000", "0e02020202020e0000", "040a11000000000000",
    "0000000000001f0000",  // \ ] ^ _
    "080400000000000000", "00000e010f110f0000", "1010161911111e0000",
    "00000e1010110e0000",  // ` a b c
    "01010d1311110f0000", "00000e111f100e0000", "0609081c0808080000",
    "00000f1111110f010e",  // d e f g
    "101016191111110000", "04000c0404040e0000", "02000602020202120c",
    "101012141814120000",  // h i j k
    "0c04040404040e0000", "00001a151511110000", "000016191111110000",
    "00000e1111110e0000",  // l m n o
    "00001e1111111e1010", "00000f1111110f0101", "000016191010100000",
    "00000e100e011e0000",  // p q r s
    "08081c080809060000", "0000111111130d0000", "00001111110a040000",
    "0000111115150a0000",  // t u v w
    "0000110a040a110000", "0000111111110f010e", "00001f0204081f0000",
    "020404080404020000",                                              // x y z {
    "040404040404040000", "080404020404080000", "000008150200000000",  // | } ~
};

constexpr int kColumns = 5;
constexpr int kRows = 9;
constexpr int kAboveBaseline = 7;
constexpr int kTexelsPerPixel = 4;
constexpr int kSpread = 4;
constexpr int kBold = 1;
constexpr int kEmPixels = 11;  // about as wide as the game's own font, capitals 0.64 em high
constexpr int kAtlasSize = 512;

int Hex(char digit) {
    return digit <= '9' ? digit - '0' : digit - 'a' + 10;
}

bool Lit(const char* glyph, int column, int row) {
    const int bits = Hex(glyph[2 * row]) << 4 | Hex(glyph[2 * row + 1]);
    return (bits >> (kColumns - 1 - column)) & 1;
}

}  // namespace

std::unique_ptr<Font> Font::BuiltIn() {
    BakedFont font;
    font.atlasSize = kAtlasSize;
    font.emTexels = kEmPixels * kTexelsPerPixel;
    font.spread = kSpread;
    font.ascent = 1.0f;
    font.descent = -0.25f;
    font.lineHeight = 1.25f;
    font.atlas.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    // Each pixel a square of texels, grown by kBold on every side so that strokes are about as
    // thick as the game's own font's.
    const int margin = kSpread + kBold;
    const int w = kColumns * kTexelsPerPixel + 2 * margin;
    const int h = kRows * kTexelsPerPixel + 2 * margin;
    const float advance = 6.0f / kEmPixels;
    int x = 0;
    int y = 0;
    for (int i = 0; i < BakedFont::kCount; ++i) {
        BakedFont::Glyph& glyph = font.glyphs[static_cast<std::size_t>(i)];
        glyph.advance = advance;
        if (std::string(kPixels[i]) == std::string(2 * kRows, '0'))
            continue;  // a space
        std::vector<float> coverage(static_cast<std::size_t>(w * h), 0.0f);
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                if (!Lit(kPixels[i], column, row))
                    continue;
                const int left = margin + column * kTexelsPerPixel - kBold;
                const int top = margin + row * kTexelsPerPixel - kBold;
                for (int ty = top; ty < top + kTexelsPerPixel + 2 * kBold; ++ty)
                    for (int tx = left; tx < left + kTexelsPerPixel + 2 * kBold; ++tx)
                        coverage[static_cast<std::size_t>(ty * w + tx)] = 1.0f;
            }
        }
        const std::vector<std::uint8_t> field = DistanceField(coverage, w, h, kSpread);
        if (x + w > kAtlasSize) {
            x = 0;
            y += h + 1;
        }
        for (int row = 0; row < h; ++row)
            for (int column = 0; column < w; ++column)
                font.atlas[static_cast<std::size_t>((y + row) * kAtlasSize + x + column)] =
                    field[static_cast<std::size_t>(row * w + column)];
        // Half a pixel of room on the left; the picture's top is the top row's.
        glyph = {x,
                 y,
                 w,
                 h,
                 kTexelsPerPixel / 2 - kSpread,
                 -kAboveBaseline * kTexelsPerPixel - kSpread,
                 advance};
        x += w + 1;
    }
    return std::make_unique<Font>(font, true);
}

}  // namespace rr
