/*
 * Checks fonts from file to laid-out text. The first tests read the shipped font, write it back
 * byte for byte and feed the loader damaged copies, which must give the built-in font and one
 * logged error. The built-in font is then held against the shipped one, since it has to fit the
 * same screens. The last tests run rich text through the parser and the layout and compare glyph
 * places, widths and line heights, mostly as ratios to a plain line so that few numbers depend on
 * the font.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/RichText.h"
#include "tests/support/ContentFolder.h"
#include "tests/support/LogCapture.h"

namespace rr {
namespace {

using ::testing::HasSubstr;

// The game's own font, as the renderer reads it.
const Font& GameFont() {
    // Loaded on first use and shared by the tests that follow. A failed load gives the built-in
    // font rather than null, which is why the first test checks IsBuiltIn() before anything else.
    static const std::unique_ptr<Font> font = Font::Load("fonts/Quicksand-Bold.font");
    return *font;
}

TEST(Font, DrawsPrintableAsciiIntoADistanceAtlasWithInsidesAndOutsides) {
    const Font& font = GameFont();
    ASSERT_FALSE(font.IsBuiltIn());
    const Glyph& a = font.Find('A');
    EXPECT_GT(a.size.x, 0.3f);
    EXPECT_GT(a.advance, 0.3f);
    EXPECT_LT(a.advance, 1.0f);
    // A space has no picture, yet its advance must still move the pen.
    EXPECT_EQ(font.Find(' ').size, Vec2(0.0f));
    EXPECT_GT(font.Find(' ').advance, 0.0f);
    // What the font lacks draws as a question mark.
    EXPECT_EQ(font.Find('\x7f').uvMin, font.Find('?').uvMin);

    // The middle of an 'l' is inside the letter, the corner of its picture outside.
    const Glyph& l = font.Find('l');
    // Turns a 0 to 1 atlas coordinate into a column and a row of the square atlas, which is stored
    // row by row.
    const auto texel = [&](Vec2 uv) {
        const int x = static_cast<int>(uv.x * font.AtlasSize());
        const int y = static_cast<int>(uv.y * font.AtlasSize());
        return font.Atlas()[static_cast<size_t>(y * font.AtlasSize() + x)];
    };
    EXPECT_GT(texel((l.uvMin + l.uvMax) * 0.5f), 150);
    // Half a texel inwards hits the middle of the corner texel, so rounding cannot pick its
    // neighbour.
    EXPECT_LT(texel(l.uvMin + Vec2(0.5f / font.AtlasSize())), 40);
}

// Binary mode keeps the bytes as they are on every platform. A file that cannot be opened gives an
// empty string.
std::string ContentBytes(const std::string& file) {
    std::ifstream in(std::string(RR_CONTENT_DIR) + "/" + file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Font, TheShippedFontReadsBackAsTheBytesItWasWrittenFrom) {
    const std::string shipped = ContentBytes("fonts/Quicksand-Bold.font");
    const BakedFont baked = BakedFont::Read(shipped);
    EXPECT_EQ(baked.Write(), shipped);
    // Without any kerning pairs the round trip would leave that part of the format untested.
    EXPECT_FALSE(baked.kerning.empty());
    EXPECT_EQ(BakedFont::Read(baked.Write()), baked);
}

// Damaged, cut and hostile font files: each is refused with a message naming the file, and the
// text is drawn in the built-in font instead.
TEST(Font, DamagedCutAndHostileFontsAreRefusedNamingTheFileAndTheBuiltInOneDraws) {
    const std::string shipped = ContentBytes("fonts/Quicksand-Bold.font");
    // Where the file's fields lie: the header, then 16 bytes a glyph, then the kerning pairs.
    constexpr std::size_t kGlyphs = 28;
    // The pair count takes the first two bytes here, and the first pair follows: two characters at
    // + 2 and its kerning at + 4.
    constexpr std::size_t kPairs = kGlyphs + BakedFont::kCount * 16;
    // For example, 'A' is 33 characters after the space, so its record starts at 28 + 33 * 16 =
    // 556.
    const auto glyphOf = [](char c) { return kGlyphs + static_cast<std::size_t>(c - ' ') * 16; };
    // Overwrites bytes in place and keeps the file's length, so a case is refused for the value it
    // plants and not for its size.
    const auto with = [&](std::size_t at, std::string bytes) {
        std::string edited = shipped;
        edited.replace(at, bytes.size(), bytes);
        return edited;
    };
    // Low byte first, as the file stores it: 4000 is 0x0FA0 and becomes A0 0F.
    const auto u16 = [](int value) {
        return std::string{static_cast<char>(value & 0xff), static_cast<char>(value >> 8)};
    };
    // Copies the float's bits rather than its value, so NaN and infinity can be planted too. The
    // shifts give the low byte first on any machine.
    const auto f32 = [](float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return std::string{static_cast<char>(bits), static_cast<char>(bits >> 8),
                           static_cast<char>(bits >> 16), static_cast<char>(bits >> 24)};
    };
    // The cases run through the file from front to back: wrong or shortened contents, then header
    // fields, the record of 'A', and the pairs. The cut at kPairs + 8 leaves the count and one
    // whole pair (2 + 2 + 4 bytes), so the file ends cleanly and only the count shows that pairs
    // are lacking.
    const struct {
        const char* file;
        std::string bytes;
    } cases[] = {
        {"text.font", "not a font at all"},
        {"empty.font", ""},
        {"outlines.font", ContentBytes("../tools/fonts/Quicksand-Bold.ttf")},
        {"cut-304.font", shipped.substr(0, 304)},
        {"cut-in-kerning.font", shipped.substr(0, kPairs + 8)},
        {"cut-short.font", shipped.substr(0, shipped.size() - 1)},
        {"trailing.font", shipped + "x"},
        {"hostile-atlas-size.font", with(8, u16(65535))},
        {"hostile-no-em.font", with(10, u16(0))},
        {"hostile-no-spread.font", with(12, u16(0))},
        {"hostile-rows.font", with(14, u16(4000))},
        {"hostile-nan-ascent.font", with(16, f32(std::nanf("")))},
        {"hostile-line-height.font", with(24, f32(1e30f))},
        {"hostile-glyph-right.font", with(glyphOf('A'), u16(500))},
        {"hostile-glyph-below.font", with(glyphOf('A') + 2, u16(511))},
        {"hostile-glyph-no-height.font", with(glyphOf('A') + 6, u16(0))},
        {"hostile-glyph-far.font", with(glyphOf('A') + 8, u16(-30000 & 0xffff))},
        {"hostile-advance.font",
         with(glyphOf('A') + 12, f32(-std::numeric_limits<float>::infinity()))},
        {"hostile-pair-count.font", with(kPairs, u16(65535))},
        {"hostile-pair-character.font", with(kPairs + 2, std::string(1, '\x7f'))},
        {"hostile-pair-order.font", with(kPairs + 2, std::string(2, '~'))},
        {"hostile-pair-kerning.font", with(kPairs + 4, f32(50.0f))},
    };
    const test::ContentFolder folder;
    const test::QuietLog quiet;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        folder.Write(c.file, c.bytes);
        // A new capture for each file, so the single error counted below belongs to this load.
        const test::LogCapture log;
        const std::unique_ptr<Font> font = Font::Load(c.file);
        ASSERT_NE(font, nullptr);
        EXPECT_TRUE(font->IsBuiltIn());
        // Asserted rather than expected, because the next line reads element 0.
        ASSERT_EQ(log.Of(LogType::Error).size(), 1u);
        EXPECT_THAT(log.Of(LogType::Error)[0], HasSubstr(c.file));
    }
    const test::LogCapture log;
    EXPECT_TRUE(Font::Load("missing.font")->IsBuiltIn());
    ASSERT_EQ(log.Of(LogType::Error).size(), 1u);
    EXPECT_THAT(log.Of(LogType::Error)[0], HasSubstr("missing.font"));
}

// Text in the built-in font keeps the game's line metrics, so screens laid out for the game's
// font hold it; each character but the space has a picture of its own, inside and outside.
TEST(Font, TheBuiltInFontDrawsEveryPrintableCharacter) {
    const std::unique_ptr<Font> builtIn = Font::BuiltIn();
    const Font& font = *builtIn;
    EXPECT_NEAR(font.LineHeight(), GameFont().LineHeight(), 0.1f);
    // Collects the atlas corner of each picture. Two characters sharing a picture would leave the
    // set short of 94, the count from '!' (33) to '~' (126).
    std::set<std::pair<float, float>> places;
    for (char c = '!'; c <= '~'; ++c) {
        SCOPED_TRACE(std::string(1, c));
        const Glyph& glyph = font.Find(c);
        EXPECT_GT(glyph.size.x, 0.0f);
        EXPECT_LE(glyph.uvMax.x, 1.0f);
        EXPECT_LE(glyph.uvMax.y, 1.0f);
        places.insert({glyph.uvMin.x, glyph.uvMin.y});
    }
    EXPECT_EQ(places.size(), 94u);
    const Glyph& l = font.Find('l');
    const auto texel = [&](Vec2 uv) {
        const int x = static_cast<int>(uv.x * font.AtlasSize());
        const int y = static_cast<int>(uv.y * font.AtlasSize());
        return font.Atlas()[static_cast<size_t>(y * font.AtlasSize() + x)];
    };
    EXPECT_GT(texel((l.uvMin + l.uvMax) * 0.5f), 150);
    EXPECT_LT(texel(l.uvMin + Vec2(0.5f / font.AtlasSize())), 40);
    const auto text = RichText::Parse("Tap to play", Color(1.0f), 10.0f);
    const TextBlock block = LayoutText(font, text, 0);
    EXPECT_EQ(block.glyphs.size(), 9u);
    const float ownWidth = LayoutText(GameFont(), text, 0).size.x;
    // The built-in font may be up to 12 percent narrower or wider than the game's font over the
    // same words.
    EXPECT_GT(block.size.x, 0.88f * ownWidth);
    EXPECT_LT(block.size.x, 1.12f * ownWidth);
}

TEST(TextLayout, CentresItsLinesAndWrapsAtSpacesBeyondTheWidth) {
    const Font& font = GameFont();
    // A width of 0 sets no limit, so this is the single line the other blocks are measured
    // against.
    const TextBlock one = LayoutText(font, RichText::Parse("Tap to play", Color(1.0f), 10.0f), 0);
    ASSERT_EQ(one.glyphs.size(), 9u);  // spaces have no picture
    // Lines are centred on x = 0, so the left edge of the first letter mirrors the right edge of
    // the last.
    EXPECT_NEAR(one.glyphs.front().min.x, -one.glyphs.back().max.x, 1.5f);
    EXPECT_NEAR(one.size.y, 10.0f * font.LineHeight(), 1e-4f);

    const TextBlock wrapped =
        LayoutText(font, RichText::Parse("Tap to play", Color(1.0f), 10.0f), one.size.x * 0.6f);
    EXPECT_EQ(wrapped.glyphs.size(), 9u);
    // At 60 percent of its width the text needs exactly two lines, and no glyph may be lost at the
    // break.
    EXPECT_NEAR(wrapped.size.y, 2.0f * one.size.y, 1e-4f);
    EXPECT_LE(wrapped.size.x, one.size.x * 0.6f);
    const TextBlock broken = LayoutText(font, RichText::Parse("a\n\nb", Color(1.0f), 10.0f), 0);
    // The empty line between the two breaks counts as well: 3 lines.
    EXPECT_NEAR(broken.size.y, 3.0f * one.size.y, 1e-4f);

    // A word longer than the width stays whole on a line of its own.
    const TextBlock longWord = LayoutText(font, RichText::Parse("Loading", Color(1.0f), 10.0f), 5);
    // The height of one line shows that the word was neither split nor pushed below an empty first
    // line.
    EXPECT_NEAR(longWord.size.y, one.size.y, 1e-4f);
}

TEST(TextLayout, ColourAndSizeTagsColourAndScaleTheirGlyphs) {
    const Font& font = GameFont();
    const TextBlock block = LayoutText(
        font, RichText::Parse("a<color=#FF0000><size=20>a</size></color>a", Color(1.0f), 10.0f), 0);
    ASSERT_EQ(block.glyphs.size(), 3u);
    const auto width = [](const GlyphQuad& g) { return g.max.x - g.min.x; };
    // All three letters are the same, so their widths differ by font size alone: 20 / 10 = 2.
    EXPECT_NEAR(width(block.glyphs[1]), 2.0f * width(block.glyphs[0]), 1e-4f);
    EXPECT_EQ(block.glyphs[1].color, Color(1, 0, 0, 1));
    // The closing tags bring back the colour given to Parse.
    EXPECT_EQ(block.glyphs[2].color, Color(1.0f));
    EXPECT_EQ(block.glyphs[1].size, 20.0f);
    // The largest glyph sets the height of the whole line: 20 and not 10 times the line height.
    EXPECT_NEAR(block.size.y, 20.0f * font.LineHeight(), 1e-4f);
}

}  // namespace
}  // namespace rr
