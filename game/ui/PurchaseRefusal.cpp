#include "game/ui/PurchaseRefusal.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

namespace rr::game {
namespace {

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The canvas the button is drawn on: the root of its hierarchy.
Transform& CanvasOf(const Button& button) {
    Transform* root = &button.transform();
    while (root->Parent())
        root = root->Parent();
    return *root;
}

// The other buttons shown on the pressed one's canvas, lowest first, so that a pop moved above one
// is then tested against those over it.
std::vector<Rect> OtherButtons(const Button& pressed) {
    const Transform* root = &CanvasOf(pressed);
    std::vector<Rect> rects;
    for (const Button* button : root->gameObject().GetComponentsInChildren<Button>()) {
        const auto* rect = button->gameObject().GetComponent<RectTransform>();
        if (button != &pressed && rect)
            rects.push_back(rect->ScreenRect());
    }
    std::sort(rects.begin(), rects.end(),
              [](const Rect& a, const Rect& b) { return a.min.y < b.min.y; });
    return rects;
}

}  // namespace

void PurchaseRefusal::Refuse(Button& button, std::string words) {
    Settle();
    if (auto* rect = button.gameObject().GetComponent<RectTransform>()) {
        // A shake, like a head saying no: out to one side, further to the other, back to rest.
        _shaken = rect;
        _rest = rect->AnchoredPosition();
        const float d = _shakeDistance;
        const float t = _shakeDuration;
        Sequence shake = Tweens::NewSequence();
        shake.Append(Tweens::AnchorMoveX(*rect, _rest.x + d, t / 6.0f).SetEase(Ease::OutQuad))
            .Append(Tweens::AnchorMoveX(*rect, _rest.x - d, t / 3.0f).SetEase(Ease::InOutQuad))
            .Append(
                Tweens::AnchorMoveX(*rect, _rest.x + d / 2.0f, t / 4.0f).SetEase(Ease::InOutQuad))
            .Append(Tweens::AnchorMoveX(*rect, _rest.x, t / 4.0f).SetEase(Ease::OutQuad));
        _shake = std::move(shake);

        if (_pop) {
            // Over the button's top edge, rising by half its height as it fades, and above any
            // other button it would cross.
            const Rect screen = rect->ScreenRect();
            // Drawn over everything on the button's canvas: the shop's, or a menu's own.
            if (_pop->transform().Parent() != &CanvasOf(button))
                _pop->transform().SetParent(&CanvasOf(button), false);
            _pop->text = std::move(words);
            _pop->color.a = 1.0f;
            _pop->gameObject().SetActive(true);
            const float rise = 0.5f * screen.Size().y;
            Vec3 start{screen.Center().x, screen.max.y + 0.15f * screen.Size().y, 0.0f};
            _pop->transform().SetPosition(start);
            for (const Rect& other : OtherButtons(button)) {
                Rect path = PopRect();
                path.max.y += rise;
                if (Overlap(path, other))
                    start.y += other.max.y - path.min.y + 0.05f * screen.Size().y;
                _pop->transform().SetPosition(start);
            }
            const Vec3 end = start + Vec3(0.0f, rise, 0.0f);
            _rise = Tweens::Move(_pop->transform(), end, _popDuration).SetEase(Ease::OutQuad);
            _fade = Tweens::Fade(*_pop, 0.0f, 0.4f * _popDuration)
                        .SetDelay(0.6f * _popDuration)
                        .OnComplete([pop = _pop] {
                            if (pop)
                                pop->gameObject().SetActive(false);
                        });
        }
    }
    onRefused.Invoke();
}

Rect PurchaseRefusal::PopRect() const {
    const auto* rect = _pop->gameObject().GetComponent<RectTransform>();
    return rect ? rect->ScreenRect() : Rect{};
}

std::optional<std::string> PurchaseRefusal::Showing() const {
    if (!_pop || !_pop->gameObject().ActiveSelf())
        return std::nullopt;
    return _pop->text;
}

void PurchaseRefusal::Settle() {
    _shake.Kill();
    if (_shaken)
        _shaken->SetAnchoredPosition(_rest);
    _shaken = {};
    _rise.Kill();
    _fade.Kill();
    if (_pop)
        _pop->gameObject().SetActive(false);
}

}  // namespace rr::game
