#pragma once
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/RichText.h"

namespace rr {

/// What a text label holds, on screen (Text) or in the world (WorldText): rich text with
/// colour and size tags (RichText.h), a font size and a colour whose alpha fades the label.
class TextLabel : public Component {
public:
    std::string text;
    float fontSize = 36.0f;
    /// Colour of untagged text; its alpha applies to every run, tagged or not.
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// A thin outline around every letter, so the text reads over a busy scene; alpha 0 draws
    /// none.
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    /// A rounded label behind the text (world text only), a little larger than the text; alpha 0
    /// draws none.
    Color backgroundColor{0.0f, 0.0f, 0.0f, 0.0f};

    /// The text without its tags.
    std::string PlainText() const { return RichText::Strip(text); }
    /// The runs to draw, each run's alpha multiplied by the label's.
    std::vector<TextRun> Runs() const;
    /// Lines the text takes at a width (RichText::LineCount).
    int LineCount(float width) const { return RichText::LineCount(text, fontSize, width); }
};

}  // namespace rr
