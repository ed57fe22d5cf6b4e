/*
 * Folds and unfolds a column of buttons by sliding them between height 0 and the heights they had
 * at the first frame. `_isOpened` is flipped first on a press, and the later steps read it,
 * including the delayed hide, which is why reopening during a fold keeps the buttons visible.
 */
#include "game/ui/DropdownController.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/feedback/HapticFeedbackController.h"

namespace rr::game {

void DropdownController::OnFirstFrame() {
    if (_dropdownButton) {
        _dropdownButton->onClick.AddListener(*this, [this] { ToggleDropdown(); });
    }
    // The order matters: the places must be read before ResetPositions zeroes them, and ToggleMenu
    // then hides the buttons because `_isOpened` is still false.
    GetInitialPositions();
    ResetPositions();
    ToggleMenu();
}

void DropdownController::CloseMenu() {
    if (_isOpened)
        ToggleDropdown();
}

void DropdownController::ToggleDropdown() {
    _isOpened = !_isOpened;
    if (const Ref<HapticFeedbackController> haptics = HapticFeedbackController::Instance())
        haptics->VibrateSelection();
    if (_isOpened) {
        // Opening activates the buttons before they slide, so the movement is seen; closing leaves
        // the hiding to SetPositions, after the slide.
        ToggleMenu();
        SetPositions(true);
    } else {
        SetPositions(false);
    }
}

// Flips nothing itself: it applies the current `_isOpened` to the buttons, so repeated calls are
// harmless.
void DropdownController::ToggleMenu() {
    for (const Ref<Button>& button : _buttons) {
        if (button)
            button->gameObject().SetActive(_isOpened);
    }
}

void DropdownController::SetPositions(bool enabled) {
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        RectTransform* rect = _buttons[i] ? _buttons[i]->GetComponent<RectTransform>() : nullptr;
        if (rect)
            Tweens::AnchorMoveY(*rect, enabled ? _initialPositions[i].y : 0.0f, _animationDuration);
    }
    // Hidden once down; a column opened again meanwhile stays shown.
    if (!enabled)
        Invoke("ToggleMenu", _animationDuration, [this] { ToggleMenu(); });
}

void DropdownController::GetInitialPositions() {
    // Sized like `_buttons` so both share an index; a missing button keeps a zero entry, which
    // SetPositions skips.
    _initialPositions.assign(_buttons.size(), Vec3(0.0f));
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        if (const RectTransform* rect =
                _buttons[i] ? _buttons[i]->GetComponent<RectTransform>() : nullptr) {
            const Vec2 position = rect->AnchoredPosition();
            _initialPositions[i] = Vec3(position.x, position.y, 0.0f);
        }
    }
}

void DropdownController::ResetPositions() {
    for (const Ref<Button>& button : _buttons) {
        if (RectTransform* rect = button ? button->GetComponent<RectTransform>() : nullptr)
            rect->SetAnchoredPosition(Vec2(0.0f));
    }
}

}  // namespace rr::game
