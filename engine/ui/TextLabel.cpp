/*
 * Builds the runs a label draws.
 */
#include "engine/ui/TextLabel.h"

namespace rr {

std::vector<TextRun> TextLabel::Runs() const {
    // Parsed with an opaque base, so the label's alpha is multiplied in once, not twice, for
    // untagged text.
    std::vector<TextRun> runs = RichText::Parse(text, Color(Vec3(color), 1.0f), fontSize);
    for (TextRun& run : runs)
        run.color.a *= color.a;
    return runs;
}

}  // namespace rr
