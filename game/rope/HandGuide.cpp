#include "game/rope/HandGuide.h"

#include <algorithm>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/board/Item.h"
#include "game/board/ItemController.h"
#include "game/core/GameController.h"
#include "game/rope/Anchor.h"
#include "game/rope/DressController.h"
#include "game/ui/Tutorial.h"
#include "game/ui/UIButtonController.h"
#include "game/ui/UIController.h"

namespace rr::game {
namespace {

// The hand's timings: a pulse's half period and one loop of each drag.
constexpr float kPulseDuration = 0.5f;
constexpr float kLayDuration = 2.0f;
constexpr float kMergeDuration = 1.0f;
// A hint whose points moved less than this on the screen plays on undisturbed.
constexpr float kStillPixels = 2.0f;

Vec2 ScreenOf(Vec3 world) {
    const Vec3 screen = Camera::Main()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

// Under a screen canvas an element's position is in pixels.
Vec2 ScreenXY(const Component& element) {
    const Vec3 p = element.transform().Position();
    return {p.x, p.y};
}

// A button is pointed at near its right end, beside its words: the hand hangs down and to the
// right of the fingertip, so the price and the line under it stay in sight.
Vec2 BesideLabel(const Component& button) {
    const auto* rect = button.gameObject().GetComponent<RectTransform>();
    if (!rect)
        return ScreenXY(button);
    const Rect screen = rect->ScreenRect();
    return {screen.max.x - 0.12f * screen.Size().x, screen.Center().y};
}

}  // namespace

void HandGuide::OnFirstFrame() {
    StartRoutine(Watch());
}

Routine HandGuide::Watch() {
    for (;;) {
        co_await EndOfFrame();
        Update();
    }
}

void HandGuide::Update() {
    if (!_tutorial || !_itemController || !_anchor || !Camera::Main())
        return;
    // Hidden by someone else (a touch, a release, a purchase): the tap hint so hidden is done,
    // any other comes back if it is still the one to show.
    if (_shown.kind != Kind::None && !_tutorial->IsShowing()) {
        if (_shown.kind == Kind::Tap)
            _tapDone = true;
        _shown = {};
    }
    // Only time on the board in play counts: a level loaded after its win screen puts the anchor
    // back at rest, and the grace starts then.
    const Ref<UIController> ui = UIController::Instance();
    const bool inPlay = ui && ui->inGameUIObjects && ui->inGameUIObjects->ActiveInHierarchy() &&
                        !(ui->winScreen && ui->winScreen->ActiveInHierarchy());
    const bool resting = inPlay && !_anchor->IsAttached() && !_anchor->IsDragging();
    _unattachedSeconds = resting ? _unattachedSeconds + Engine::Current().time().DeltaTime() : 0.0f;

    Hint wanted = Wanted();
    if (SameAsShown(wanted))
        return;
    _tutorial->Hide();
    Show(std::move(wanted));
}

HandGuide::Hint HandGuide::Wanted() const {
    const Ref<UIController> ui = UIController::Instance();
    if (!ui)
        return {};
    // A won level waits for its continue, over the board: the tutorial's own level is won by its
    // last step, and a record closed on the win screen opens on it again.
    if (ui->winScreen && ui->winScreen->ActiveInHierarchy())
        return Continue();
    if (!ui->inGameUIObjects || !ui->inGameUIObjects->ActiveInHierarchy())
        return {};
    // The player is making a move: the hand stands aside, and returns if the move missed.
    if (_anchor->IsDragging())
        return {};
    const std::vector<Ref<Item>>& items = _itemController->Items();
    if (std::any_of(items.begin(), items.end(),
                    [](const Ref<Item>& item) { return item && item->IsDragging(); }))
        return {};
    // Released on the ring, the anchor is on its way there.
    const bool snapping =
        _anchor->_target && glm::distance(_anchor->transform().Position(),
                                          _anchor->_target->Position()) <= _anchor->_snapDistance;
    const bool laid = _anchor->IsAttached() || snapping;
    const Ref<GameController> game = GameController::Instance();
    if (game && !game->GetGameData().HasTutorialShown && _itemController->TutorialIndex() >= 0)
        return TutorialStep(laid);
    return Returning(laid);
}

HandGuide::Hint HandGuide::TutorialStep(bool laid) const {
    switch (_itemController->TutorialIndex()) {
        case 0:
            return LeadToPurchase(laid);
        case 1:
            return Lay();
        case 2:
            if (_tapDone)
                return LeadToPurchase(laid);
            // A tap only speeds dresses up on a laid rope: a lay let go short is shown again.
            if (!laid)
                return Lay();
            return _anchor->IsAttached() ? Tap() : Hint{};
        case 3:
            if (Hint merge = Merge(); merge.kind != Kind::None)
                return merge;
            return LeadToPurchase(laid);
        default:
            return {};
    }
}

HandGuide::Hint HandGuide::LeadToPurchase(bool laid) const {
    const Ref<GameController> game = GameController::Instance();
    const bool affordable = game && game->GetGameData().money >= _itemController->Price();
    if (affordable && _itemController->HasEmptySlot())
        return Buy();
    // Money comes from dresses riding a laid rope.
    return laid ? Hint{} : Lay();
}

HandGuide::Hint HandGuide::Returning(bool laid) const {
    const bool dressesWait = _dressController && !_dressController->Dresses().empty();
    if (laid || !dressesWait || _unattachedSeconds < _idleSeconds)
        return {};
    return Lay();
}

HandGuide::Hint HandGuide::Lay() const {
    // From the anchor over the first item to the ring, as the rope hint of the tutorial runs.
    Hint hint{Kind::Lay, {_anchor->transform().Position()}, {}};
    const std::vector<Ref<Item>>& items = _itemController->Items();
    const auto first =
        std::find_if(items.begin(), items.end(), [](const Ref<Item>& item) { return bool(item); });
    if (first != items.end())
        hint.path.push_back((*first)->Position());
    if (_anchor->_target)
        hint.path.push_back(_anchor->_target->Position());
    for (const Vec3& point : hint.path)
        hint.screen.push_back(ScreenOf(point));
    return hint;
}

HandGuide::Hint HandGuide::Buy() const {
    const Ref<UIController> ui = UIController::Instance();
    if (!ui || !ui->BuyButton)
        return {};
    return {Kind::Buy, {}, {BesideLabel(*ui->BuyButton)}};
}

HandGuide::Hint HandGuide::Tap() const {
    if (!_itemController->_tapTutorialPoint)
        return {};
    return {Kind::Tap, {}, {ScreenXY(*_itemController->_tapTutorialPoint)}};
}

HandGuide::Hint HandGuide::Continue() const {
    // Pressed, the button is off until the next level loads: nothing more to show meanwhile.
    const Ref<UIButtonController> buttons = UIButtonController::Instance();
    if (!buttons || !buttons->continueButton || !buttons->continueButton->Enabled())
        return {};
    return {Kind::Continue, {}, {BesideLabel(*buttons->continueButton)}};
}

HandGuide::Hint HandGuide::Merge() const {
    const std::vector<Item*> pair = _itemController->MergePair();
    if (pair.size() < 2)
        return {};
    const Vec3 from = pair[0]->Position();
    const Vec3 to = pair[1]->Position();
    return {Kind::Merge, {from, to}, {ScreenOf(from), ScreenOf(to)}};
}

bool HandGuide::SameAsShown(const Hint& hint) const {
    if (hint.kind != _shown.kind || hint.screen.size() != _shown.screen.size())
        return false;
    for (std::size_t i = 0; i < hint.screen.size(); ++i) {
        if (glm::distance(hint.screen[i], _shown.screen[i]) > kStillPixels)
            return false;
    }
    return true;
}

void HandGuide::Show(Hint hint) {
    switch (hint.kind) {
        case Kind::Buy:
        case Kind::Tap:
        case Kind::Continue:
            _tutorial->ShowAtUI(hint.screen[0], kPulseDuration);
            break;
        case Kind::Lay:
            if (hint.path.size() == 3)
                _tutorial->Show(hint.path[0], hint.path[1], hint.path[2], kLayDuration);
            else if (hint.path.size() == 2)
                _tutorial->Show(hint.path[0], hint.path[1], kLayDuration);
            break;
        case Kind::Merge:
            _tutorial->Show(hint.path[0], hint.path[1], kMergeDuration);
            break;
        case Kind::None:
            break;
    }
    _shown = std::move(hint);
}

}  // namespace rr::game
