/*
 * Splits tagged text into styled runs and estimates how many lines they fill. Parse is the only
 * scanner, and Strip and LineCount both go through it, so all three agree on what is a tag.
 * ApplyTag keeps the open tags in a Style, whose last entries colour and size the text being
 * gathered. A value that ParseColor or ParseSize rejects makes the whole tag ordinary text.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace rr::RichText {
namespace {

struct NamedColor {
    std::string_view name;
    unsigned rgb;
};

// Names must be lower case here, since ParseColor lowers its input before comparing.
constexpr NamedColor kNamedColors[] = {
    {"white", 0xFFFFFF},  {"black", 0x000000},   {"red", 0xFF0000},    {"green", 0x008000},
    {"lime", 0x00FF00},   {"blue", 0x0000FF},    {"yellow", 0xFFFF00}, {"cyan", 0x00FFFF},
    {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF}, {"grey", 0x808080},   {"gray", 0x808080},
    {"orange", 0xFFA500}, {"purple", 0x800080},  {"silver", 0xC0C0C0}, {"brown", 0xA52A2A},
};

// Strips one pair of matching quotes. A lone quote or a mismatched pair stays, and the value then
// fails to parse.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<Color> ParseColor(std::string_view value) {
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8)
            return std::nullopt;
        if (!std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(c) != 0; }))
            return std::nullopt;
        // Three or four digits are one per channel, each doubled: #F80 reads as FF, 88, 00.
        // Without alpha digits the alpha keeps its initial 1.
        const bool shortForm = hex.size() <= 4;
        const size_t channels = shortForm ? hex.size() : hex.size() / 2;
        Color color{1.0f};
        for (size_t i = 0; i < channels; ++i) {
            const std::string digits =
                shortForm ? std::string(2, hex[i]) : std::string(hex.substr(i * 2, 2));
            color[static_cast<int>(i)] =
                static_cast<float>(std::strtol(digits.c_str(), nullptr, 16)) / 255.0f;
        }
        return color;
    }
    std::string lower(value);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const NamedColor& named : kNamedColors) {
        if (named.name == lower)
            return Color{((named.rgb >> 16) & 0xFF) / 255.0f, ((named.rgb >> 8) & 0xFF) / 255.0f,
                         (named.rgb & 0xFF) / 255.0f, 1.0f};
    }
    return std::nullopt;
}

std::optional<float> ParseSize(std::string_view value) {
    value = Unquote(value);
    // strtof and not from_chars: the web toolchain's library has no float from_chars.
    const std::string digits(value);
    char* end = nullptr;
    const float size = std::strtof(digits.c_str(), &end);
    // The whole value must be consumed, so "7px" is refused. The negated comparison also refuses
    // NaN, which `size < 0` would let through.
    if (digits.empty() || end != digits.c_str() + digits.size() || !(size >= 0.0f))
        return std::nullopt;
    return size;
}

// The open colour and size tags, innermost last; the bottom entry is the base.
struct Style {
    std::vector<Color> colors;
    std::vector<float> sizes;
};

// Applies a tag (the text between its brackets) to the style; false when it is no tag we know.
bool ApplyTag(std::string_view tag, Style& style) {
    constexpr std::string_view kColor = "color=";
    constexpr std::string_view kSize = "size=";
    // Tag names match exactly, case included; only colour names ignore case.
    if (tag.substr(0, kColor.size()) == kColor) {
        const std::optional<Color> color = ParseColor(tag.substr(kColor.size()));
        if (color)
            style.colors.push_back(*color);
        return color.has_value();
    }
    if (tag.substr(0, kSize.size()) == kSize) {
        const std::optional<float> size = ParseSize(tag.substr(kSize.size()));
        if (size)
            style.sizes.push_back(*size);
        return size.has_value();
    }
    if (tag == "/color") {
        // The base entry is never popped, because flush reads back() of both stacks. A surplus
        // closing tag is still swallowed and not shown.
        if (style.colors.size() > 1)
            style.colors.pop_back();
        return true;
    }
    if (tag == "/size") {
        if (style.sizes.size() > 1)
            style.sizes.pop_back();
        return true;
    }
    return false;
}

}  // namespace

std::vector<TextRun> Parse(std::string_view text, Color baseColor, float baseSize) {
    Style style{{baseColor}, {baseSize}};
    std::vector<TextRun> runs;
    std::string current;
    // Closes the run gathered so far in the current style. The clear() is needed because a
    // moved-from string has no guaranteed content.
    auto flush = [&] {
        if (!current.empty())
            runs.push_back({std::move(current), style.colors.back(), style.sizes.back()});
        current.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                // The tag is tried on a copy, since the text before it must be flushed in the old
                // style. "a<size=7>b" gives "a" at the base size and "b" at 7.
                Style next = style;
                if (ApplyTag(text.substr(i + 1, close - i - 1), next)) {
                    flush();
                    style = std::move(next);
                    i = close;
                    continue;
                }
            }
        }
        // Also reached by a '<' that opens no known tag. Only that character is taken, so a real
        // tag later in the same stretch is still found: in "1 < 2 <color=red>x" the second '<'
        // works.
        current += text[i];
    }
    flush();
    return runs;
}

std::string Strip(std::string_view text) {
    std::string plain;
    // Colour and size are placeholders, as only the runs' text is used.
    for (const TextRun& run : Parse(text, Color{1.0f}, 0.0f))
        plain += run.text;
    return plain;
}

// Lays characters out one by one, tracking how far the line reaches and where the current word
// began. At width 10 and size 4 each advances 2, so "ab cdef" overflows at 'e' (10 + 2); "cd"
// moves down with it, for 2 lines.
int LineCount(std::string_view text, float fontSize, float width) {
    const std::vector<TextRun> runs = Parse(text, Color{1.0f}, fontSize);
    if (runs.empty())
        return 0;
    const bool wraps = width > 0.0f;
    int lines = 1;
    float x = 0.0f;          // where the current line has reached
    float wordStart = 0.0f;  // where the word being laid out began on its line
    // Kept across runs, so a tag inside a word does not allow a break there.
    bool inWord = false;
    for (const TextRun& run : runs) {
        const float advance = run.size * kAdvancePerFontSize;
        for (const char c : run.text) {
            if (c == '\n') {
                ++lines;
                x = 0.0f;
                inWord = false;
                continue;
            }
            if (c == ' ') {
                // Spaces may run past the width without wrapping; the next word then moves down.
                x += advance;
                inWord = false;
                continue;
            }
            if (!inWord) {
                inWord = true;
                wordStart = x;
            }
            // Requiring x > 0 lets a character wider than the whole line stand alone instead of
            // adding empty lines.
            if (wraps && x + advance > width && x > 0.0f) {
                // The word moves to a new line whole, unless it started the line: then it breaks.
                ++lines;
                // Carries over the part of the word already laid out, x - wordStart. A word that
                // began the line has nowhere better to go, so it breaks here.
                x = wordStart > 0.0f ? x - wordStart : 0.0f;
                wordStart = 0.0f;
                // The carried part can still be too wide when sizes differ: at width 10, a space
                // advancing 1 and then letters of 3 carry over 9, and 9 + 3 breaks again.
                if (x + advance > width && x > 0.0f) {
                    ++lines;
                    x = 0.0f;
                }
            }
            x += advance;
        }
    }
    return lines;
}

}  // namespace rr::RichText
