#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace rr {

/// A stretch of text drawn in one colour and size.
struct TextRun {
    std::string text;
    Color color{1.0f};
    float size = 0.0f;
};

/// Text with colour and size tags: `<color=red>`, `<color=#FF8000>` (also #RGB, #RGBA and
/// #RRGGBBAA, quotes allowed), `</color>`, `<size=7>` (in the label's units), `</size>`.
/// Tags nest; anything else between angle brackets is ordinary text.
namespace RichText {

/// How far one character advances at a font size, for measuring without a font.
inline constexpr float kAdvancePerFontSize = 0.5f;

/// The runs of the text in order, starting from a base colour and size; empty runs are left out.
std::vector<TextRun> Parse(std::string_view text, Color baseColor, float baseSize);
/// The text without its tags.
std::string Strip(std::string_view text);
/// Lines the text takes at a width: its explicit line breaks, plus greedy wrapping at spaces
/// (a word longer than the width breaks inside) with every character advancing
/// kAdvancePerFontSize times its size. A width of 0 or less never wraps; empty text has 0 lines.
int LineCount(std::string_view text, float fontSize, float width);

}  // namespace RichText

}  // namespace rr
