/*
 * Feeds the element's current width to the label's line count.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

namespace rr {

int Text::LineCount() const {
    const RectTransform* rect = GetComponent<RectTransform>();
    return LineCount(rect ? rect->Size().x : 0.0f);
}

}  // namespace rr
