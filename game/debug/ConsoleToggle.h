#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace rr::game {

/// Opens and closes the debug console's panel: a tap of three fingers on a phone (once per
/// touch of three or more, until every finger is lifted), or the C key on a desktop.
class ConsoleToggle : public Component {
public:
    /// What shows and hides.
    Ref<GameObject> panel;

    void OnFrame() override;
    void Toggle();

private:
    bool _fingersCounted = false;
};

}  // namespace rr::game
