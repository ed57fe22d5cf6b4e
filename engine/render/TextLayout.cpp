/*
 * Turns runs of styled text into glyph quads centred on the origin. BreakLines splits the runs
 * into lines of letters, using Measure on trial lines to find where to wrap. LayoutText then
 * measures the final lines and adds up the block's size before it places a glyph, because the top
 * line's position depends on the whole height.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/Font.h"

namespace rr {
namespace {

// One char with its run's style copied in, so a line can mix runs and be cut anywhere.
struct Letter {
    char c;
    Color color;
    float size;
    float x = 0.0f;  // pen position on its line
};

struct Line {
    std::vector<Letter> letters;
    float width = 0.0f;
    float height = 0.0f;  // the tallest run's line height
};

// Kerning depends on the pair, so the last letter of a line, with a null `next`, gets its plain
// advance.
float Advance(const Font& font, const Letter& letter, const Letter* next) {
    float advance = font.Find(letter.c).advance;
    if (next)
        advance += font.Kerning(letter.c, next->c);
    return advance * letter.size;
}

// Places the letters of one line from x = 0 and measures it, trailing spaces left out.
void Measure(const Font& font, Line& line) {
    float x = 0.0f;
    line.width = 0.0f;
    line.height = 0.0f;
    for (size_t i = 0; i < line.letters.size(); ++i) {
        Letter& letter = line.letters[i];
        letter.x = x;
        x += Advance(font, letter, i + 1 < line.letters.size() ? &line.letters[i + 1] : nullptr);
        // Spaces inside the line still count, through the letter after them: with advances of 0.5
        // and no kerning, "a b " is 1.5 wide, not 2.
        if (letter.c != ' ')
            line.width = x;
        line.height = std::max(line.height, letter.size * font.LineHeight());
    }
}

std::vector<Line> BreakLines(const Font& font, const std::vector<TextRun>& runs, float wrapWidth) {
    // Starts with one line, so empty text still yields a line.
    std::vector<Line> lines(1);
    for (const TextRun& run : runs) {
        for (const char c : run.text) {
            if (c == '\n') {
                lines.emplace_back();
                continue;
            }
            lines.back().letters.push_back({c, run.color, run.size});
        }
    }
    if (wrapWidth <= 0.0f)
        return lines;
    std::vector<Line> wrapped;
    for (Line& line : lines) {
        Line current;
        size_t i = 0;
        while (i < line.letters.size()) {
            // The next word with the spaces before it.
            size_t end = i;
            while (end < line.letters.size() && line.letters[end].c == ' ')
                ++end;
            while (end < line.letters.size() && line.letters[end].c != ' ')
                ++end;
            // Tried on a copy, as kerning with the letters already there changes the width.
            Line trial = current;
            trial.letters.insert(trial.letters.end(), line.letters.begin() + i,
                                 line.letters.begin() + end);
            Measure(font, trial);
            if (trial.width > wrapWidth && !current.letters.empty()) {
                wrapped.push_back(std::move(current));
                current = Line{};
                while (i < end && line.letters[i].c == ' ')
                    ++i;  // a wrapped line starts at its word
                // The word itself is not consumed: the next pass tries it again on the empty line,
                // where it is accepted whatever its width.
                continue;
            }
            current = std::move(trial);
            i = end;
        }
        // Also keeps blank lines, which arrive here without letters.
        wrapped.push_back(std::move(current));
    }
    return wrapped;
}

}  // namespace

TextBlock LayoutText(const Font& font, const std::vector<TextRun>& runs, float wrapWidth) {
    std::vector<Line> lines = BreakLines(font, runs, wrapWidth);
    TextBlock block;
    float fallbackHeight = 0.0f;
    for (const TextRun& run : runs)
        fallbackHeight = std::max(fallbackHeight, run.size * font.LineHeight());
    for (Line& line : lines) {
        Measure(font, line);
        // Only a line without letters is expected to measure 0 high, given positive sizes.
        if (line.height == 0.0f)
            line.height = fallbackHeight;  // an empty line keeps the text's line height
        block.size.x = std::max(block.size.x, line.width);
        block.size.y += line.height;
    }
    float top = block.size.y * 0.5f;
    for (const Line& line : lines) {
        // The baseline sits under the ascent, with the descent's share of the line below it.
        const float ascentShare = font.Ascent() / font.LineHeight();
        const float baseline = top - line.height * ascentShare;
        const float left = -line.width * 0.5f;
        for (const Letter& letter : line.letters) {
            const Glyph& glyph = font.Find(letter.c);
            // A space has no picture, but Measure has already moved the pen past it.
            if (glyph.size.x <= 0.0f)
                continue;
            GlyphQuad quad;
            quad.min = Vec2(left + letter.x, baseline) + glyph.offset * letter.size;
            quad.max = quad.min + glyph.size * letter.size;
            quad.uvMin = glyph.uvMin;
            quad.uvMax = glyph.uvMax;
            quad.color = letter.color;
            quad.size = letter.size;
            block.glyphs.push_back(quad);
        }
        top -= line.height;
    }
    return block;
}

}  // namespace rr
