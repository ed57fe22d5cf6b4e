/*
 * Checks font loading and text layout against the game's real font file. The font tests read glyph
 * metrics and atlas texels, then feed the loader things that are no font. The layout tests parse
 * marked-up strings, lay them out with the shared font and measure the resulting quads. Heights
 * are compared with the font's own line height or with another block, so they hold for whatever
 * line height the font has.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/log/Log.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/RichText.h"

namespace rr {
namespace {

// The game's own font, as the renderer reads it.
const Font& GameFont() {
    // Loaded at the first call and kept until the program ends, so the tests share one atlas.
    static const std::unique_ptr<Font> font = Font::Load("fonts/Quicksand-Bold.ttf");
    return *font;
}

TEST(Font, DrawsPrintableAsciiIntoADistanceAtlasWithInsidesAndOutsides) {
    const Font& font = GameFont();
    ASSERT_TRUE(font.IsValid());
    const Glyph& a = font.Find('A');
    EXPECT_GT(a.size.x, 0.3f);
    EXPECT_GT(a.advance, 0.3f);
    EXPECT_LT(a.advance, 1.0f);
    // A space has no picture but still moves the pen on.
    EXPECT_EQ(font.Find(' ').size, Vec2(0.0f));
    EXPECT_GT(font.Find(' ').advance, 0.0f);
    // What the font lacks draws as a question mark.
    EXPECT_EQ(font.Find('\x7f').uvMin, font.Find('?').uvMin);

    // The middle of an 'l' is inside the letter, the corner of its picture outside.
    const Glyph& l = font.Find('l');
    // Turns a uv from 0 to 1 into a texel of the square atlas, stored row by row with one value
    // per texel.
    const auto texel = [&](Vec2 uv) {
        const int x = static_cast<int>(uv.x * font.AtlasSize());
        const int y = static_cast<int>(uv.y * font.AtlasSize());
        return font.Atlas()[static_cast<size_t>(y * font.AtlasSize() + x)];
    };
    EXPECT_GT(texel((l.uvMin + l.uvMax) * 0.5f), 150);
    // Half a texel in from the corner, so that truncation lands on the glyph's first texel: 10 /
    // 512 plus 0.5 / 512 gives 10.5, which is texel 10.
    EXPECT_LT(texel(l.uvMin + Vec2(0.5f / font.AtlasSize())), 40);
}

TEST(Font, WhatIsNoFontLoadsAsNoneWithAMessage) {
    std::vector<std::string> logged;
    const int id = Log::Subscribe([&](const std::string& message, const std::string&, LogType) {
        logged.push_back(message);
    });
    Log::SetEcho(false);
    EXPECT_FALSE(Font(std::string("not a font at all")).IsValid());
    EXPECT_FALSE(Font(std::string()).IsValid());
    EXPECT_EQ(Font::Load("fonts/missing.ttf"), nullptr);
    EXPECT_EQ(Font::Load("progression.json"), nullptr);
    Log::SetEcho(true);
    // Unsubscribes before the first ASSERT, which could return early and leave the log holding a
    // reference to a dead vector.
    Log::Unsubscribe(id);
    // Four failures but two messages: Load reports its path, while the constructor just leaves the
    // font invalid.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("fonts/missing.ttf"), std::string::npos);
    EXPECT_NE(logged[1].find("progression.json"), std::string::npos);
}

TEST(TextLayout, CentresItsLinesAndWrapsAtSpacesBeyondTheWidth) {
    const Font& font = GameFont();
    // A width of 0 sets no limit, so this is the one-line block the others are measured against.
    const TextBlock one = LayoutText(font, RichText::Parse("Tap to play", Color(1.0f), 10.0f), 0);
    ASSERT_EQ(one.glyphs.size(), 9u);  // spaces have no picture
    EXPECT_NEAR(one.glyphs.front().min.x, -one.glyphs.back().max.x, 1.5f);
    EXPECT_NEAR(one.size.y, 10.0f * font.LineHeight(), 1e-4f);

    const TextBlock wrapped =
        LayoutText(font, RichText::Parse("Tap to play", Color(1.0f), 10.0f), one.size.x * 0.6f);
    EXPECT_EQ(wrapped.glyphs.size(), 9u);
    EXPECT_NEAR(wrapped.size.y, 2.0f * one.size.y, 1e-4f);
    EXPECT_LE(wrapped.size.x, one.size.x * 0.6f);
    // Two line breaks make three lines, the empty one at full height.
    const TextBlock broken = LayoutText(font, RichText::Parse("a\n\nb", Color(1.0f), 10.0f), 0);
    EXPECT_NEAR(broken.size.y, 3.0f * one.size.y, 1e-4f);

    // A word longer than the width stays whole on a line of its own.
    const TextBlock longWord = LayoutText(font, RichText::Parse("Loading", Color(1.0f), 10.0f), 5);
    EXPECT_NEAR(longWord.size.y, one.size.y, 1e-4f);
}

TEST(TextLayout, ColourAndSizeTagsColourAndScaleTheirGlyphs) {
    const Font& font = GameFont();
    const TextBlock block = LayoutText(
        font, RichText::Parse("a<color=#FF0000><size=20>a</size></color>a", Color(1.0f), 10.0f), 0);
    ASSERT_EQ(block.glyphs.size(), 3u);
    const auto width = [](const GlyphQuad& g) { return g.max.x - g.min.x; };
    EXPECT_NEAR(width(block.glyphs[1]), 2.0f * width(block.glyphs[0]), 1e-4f);
    EXPECT_EQ(block.glyphs[1].color, Color(1, 0, 0, 1));
    EXPECT_EQ(block.glyphs[2].color, Color(1.0f));
    EXPECT_EQ(block.glyphs[1].size, 20.0f);
    // The tallest glyph sets the line's height: 20, not the base size of 10.
    EXPECT_NEAR(block.size.y, 20.0f * font.LineHeight(), 1e-4f);
}

}  // namespace
}  // namespace rr
