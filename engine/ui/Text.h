#pragma once
#include "engine/ui/TextLabel.h"

namespace rr {

/// A text label on a UI element, laid out in the element's rectangle.
class Text : public TextLabel {
public:
    using TextLabel::LineCount;
    /// Lines the text takes at the width of its element's rectangle (no element: no wrapping).
    int LineCount() const;
};

}  // namespace rr
