#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/core/Singleton.h"

namespace rr::game {

/// The settings button and the column of entry buttons it unfolds and folds back: the entries
/// start stacked on the column's anchor and hidden, slide up to their authored heights when the
/// column opens and back down when it closes, and hide once down. Every press plays the
/// selection haptic.
class DropdownController : public Singleton<DropdownController> {
public:
    /// Wires the settings button, remembers each entry's authored place and folds the column.
    void OnFirstFrame() override;
    /// Folds the column if it is open (as a press of the settings button would).
    void CloseMenu();

    /// The column is open, or opening.
    bool IsOpened() const { return _isOpened; }

    // Authored.

    /// The settings button.
    Ref<Button> _dropdownButton;
    /// The entries of the column, in order; their anchored heights are where they slide to.
    std::vector<Ref<Button>> _buttons;
    /// Seconds of one fold or unfold.
    float _animationDuration = 0.0f;

private:
    void ToggleDropdown();
    void ToggleMenu();
    void SetPositions(bool enabled);
    void GetInitialPositions();
    void ResetPositions();

    std::vector<Vec3> _initialPositions;
    bool _isOpened = false;
};

}  // namespace rr::game
