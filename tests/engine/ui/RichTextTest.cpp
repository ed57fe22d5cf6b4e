/*
 * Checks how text with colour and size tags is stripped, split into styled runs and wrapped into
 * lines, and how a world label fades such runs. These are plain function calls on strings, and no
 * engine is set up.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/WorldText.h"

namespace rr {
namespace {

TEST(RichText, StripsColourAndSizeTagsAndKeepsEverythingElse) {
    struct Case {
        const char* text;
        const char* plain;
    };
    // A tag that cannot be read, such as an unknown colour, a size that is no number or a tag
    // without its closing bracket, stays as ordinary text. A closing colour tag is removed even if
    // its opening tag was kept as text.
    const Case cases[] = {
        {"<color=red>ERROR: </color>boom", "ERROR: boom"},
        {"msg\n<size=7>at frame 3</size>", "msg\nat frame 3"},
        {"<color=#FF8000AA>a<size=12>b</size>c</color>", "abc"},
        {"<color=\"yellow\">quoted</color>", "quoted"},
        {"<b>bold</b> 1 < 2 > 0", "<b>bold</b> 1 < 2 > 0"},
        {"<color=notacolour>x</color>", "<color=notacolour>x"},
        {"<size=big>x", "<size=big>x"},
        {"unclosed <color=red", "unclosed <color=red"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RichText::Strip(c.text), c.plain) << c.text;
}

TEST(RichText, ParsesRunsWithNestedColoursAndSizes) {
    const Color base{0.1f, 0.2f, 0.3f, 1.0f};
    // Closing a tag returns to the style around it, so "d" is red at size 20 again. The surplus
    // closing tag changes nothing and adds no empty run, and "e" is back to the base style.
    const auto runs = RichText::Parse("a<color=#F00>b<size=7>c</size>d</color></color>e", base, 20);
    // An ASSERT, because the loop below indexes the expected table by run.
    ASSERT_EQ(runs.size(), 5u);
    const Color red{1, 0, 0, 1};
    const struct {
        const char* text;
        Color color;
        float size;
    } expected[] = {
        {"a", base, 20}, {"b", red, 20}, {"c", red, 7}, {"d", red, 20}, {"e", base, 20}};
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, expected[i].text);
        EXPECT_EQ(runs[i].color, expected[i].color) << i;
        EXPECT_EQ(runs[i].size, expected[i].size) << i;
    }
}

TEST(RichText, CountsLineBreaksAndWrapsWords) {
    struct Case {
        const char* text;
        float width;
        int lines;
    };
    // Font size 20: every character advances 10.
    const Case cases[] = {
        {"", 100, 0},
        {"single", 100, 1},
        {"a\nb\nc", 0, 3},
        {"a\n", 100, 2},
        {"exactly 10", 100, 1},                             // fills the line to the pixel
        {"one two three four", 100, 2},                     // "one two" / "three four"
        {"abcdefghijklmnopqrstuvwxy", 100, 3},              // a long word breaks inside
        {"<color=red>one two</color> three four", 100, 2},  // tags take no room
        {"<size=40>abcde</size>", 100, 1},
        {"<size=40>abcdef</size>", 100, 2},
        {"one two three four", 0, 1},
    };
    // Empty text has no lines, but a line break at the end opens another one. A width of 0 turns
    // wrapping off. A size tag changes the advance: at size 40 a character takes 20, so five fill
    // the width of 100 and a sixth wraps.
    for (const Case& c : cases)
        EXPECT_EQ(RichText::LineCount(c.text, 20, c.width), c.lines) << c.text;
}

TEST(RichText, LabelAlphaFadesTaggedAndUntaggedRuns) {
    WorldText label;
    label.text = "+<color=#00FF0080>5</color>";
    label.color = {1, 1, 1, 0.5f};
    const auto runs = label.Runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FLOAT_EQ(runs[0].color.a, 0.5f);
    // The tag replaces the label's colour, but its alpha is multiplied by the label's: 0x80 is 128
    // / 255, about 0.502, and half of that is 0.251.
    EXPECT_NEAR(runs[1].color.a, 0.25f, 0.005f);
    EXPECT_EQ(label.PlainText(), "+5");
}

}  // namespace
}  // namespace rr
