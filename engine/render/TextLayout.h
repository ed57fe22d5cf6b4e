#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/RichText.h"

namespace rr {

class Font;

/// One character's picture placed on a label, in the label's units (y up).
struct GlyphQuad {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Vec2 uvMin{0.0f};
    Vec2 uvMax{0.0f};
    Color color{1.0f};
    /// The run's font size: the atlas's spread in label units is Font::Spread() times this.
    float size = 0.0f;
};

/// Text laid out for drawing: every line centred on x = 0 and the whole block centred on y = 0.
struct TextBlock {
    std::vector<GlyphQuad> glyphs;
    Vec2 size{0.0f};
};

/// Lays runs out in lines: explicit line breaks, and wrapping at spaces beyond `wrapWidth` (a
/// word longer than the width stays whole); a width of 0 or less never wraps.
TextBlock LayoutText(const Font& font, const std::vector<TextRun>& runs, float wrapWidth);

}  // namespace rr
