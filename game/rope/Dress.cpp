#include "game/rope/Dress.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/spline/SplinePath.h"
#include "engine/spline/SplineRider.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/WorldText.h"
#include "game/board/Item.h"
#include "game/board/ItemController.h"
#include "game/core/GameController.h"
#include "game/economy/PriceText.h"
#include "game/economy/ProgressionData.h"
#include "game/rope/Anchor.h"
#include "game/rope/DressController.h"
#include "game/ui/MoneyParticleController.h"

namespace rr::game {
namespace {

// The nearest integer, an exact half going to the even neighbour, whatever the rounding mode.
double RoundHalfToEven(double value) {
    const double below = std::floor(value);
    const double rest = value - below;
    if (rest > 0.5)
        return below + 1.0;
    if (rest < 0.5)
        return below;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

// The price label beside an item's value: how much smaller, and the steps up and down from its
// place, and aside, it tries.
constexpr float kSmallLabel = 0.7f;
constexpr float kStep = 0.15f;
constexpr int kSteps = 4;
constexpr float kAside = 0.55f;

// A world label's box on the screen, measured as the renderer lays it out: its letters about half
// their size wide, its rounded back a little larger (a small margin on top, so that two labels
// that only touch count as covering).
// The camera's projection and right are taken once a frame: a price tries many places.
Rect LabelOnScreen(const Camera::Projection& camera, Vec3 right, Vec3 at, const std::string& text,
                   float size, bool back) {
    const Vec3 centre = camera.ToScreen(at);
    const float perUnit = glm::length(Vec2(camera.ToScreen(at + right)) - Vec2(centre));
    // A little more than the renderer's letters take, so that a label that would only touch a
    // value steps aside too.
    Vec2 half{0.6f * RichText::kAdvancePerFontSize * size * static_cast<float>(text.size()),
              0.7f * size};
    if (back)
        half += Vec2(0.6f, 0.15f) * size;
    half = (half + Vec2(0.05f * size)) * perUnit;
    return {Vec2(centre) - half, Vec2(centre) + half};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

// Lifecycle

void Dress::Initialize(DressController& dressController, Ref<SplinePath> spline, int price,
                       float speed) {
    _followSpeed = speed;
    _price = price;
    _lastPrice = price;
    if (_priceText)
        _labelPlace = _priceText->transform().LocalPosition();
    SetPriceText();
    _dressController = dressController;
    dressController.Add(*this);
    _follower = GetComponent<SplineRider>();
    _follower->spline = std::move(spline);
    _endReached = _follower->onEndReached.AddListener(
        *this, [this](double fraction) { OnEndReached(fraction); });
    LoadDressModel();
}

// Moving

void Dress::StartFollowing() {
    _tween.Kill();
    _follower->SetEnabled(true);
    _follower->follow = true;
    _follower->speed = _followSpeed;
}

void Dress::StopFollowingAndSnapToRope() {
    _tween.Kill();
    _follower->speed = 0.0f;
}

void Dress::SetSpeed(float speed) {
    _followSpeed = speed;
    _follower->speed = speed;
}

void Dress::Move(Vec3 position, std::function<void(Dress&)> OnComplete) {
    _tween.Kill();
    _tween = Tweens::Move(transform(), position, _followSpeed)
                 .SetSpeedBased()
                 .SetEase(Ease::Linear)
                 .OnComplete([this, done = std::move(OnComplete)] {
                     if (done)
                         done(*this);
                 });
}

// Price

int Dress::NewPrice(int price, ItemType type, float value) {
    const float p = static_cast<float>(price);
    const float r = type == ItemType::Adder ? value + p : value * p;
    const double rounded = RoundHalfToEven(static_cast<double>(r));
    if (std::isnan(rounded))
        return price;
    return static_cast<int>(std::clamp(rounded, double{std::numeric_limits<int>::min()},
                                       double{std::numeric_limits<int>::max()}));
}

void Dress::OnContactEnter(Collider& other) {
    if (Item* item = other.GetComponent<Item>())
        InterractWithItem(*item);
}

void Dress::InterractWithItem(Item& item) {
    // An item counts once in a row: it counts again only after another item.
    if (!_passedItems.empty() && _passedItems.back() == &item)
        return;
    const Ref<game::Anchor> anchor = _dressController ? _dressController->Anchor() : nullptr;
    if (!anchor || !anchor->IsAttached())
        return;
    if (item.IsDragging())
        return;
    _passedItems.emplace_back(item);

    const game::ItemData& data = *item.ItemData();
    const float value = _progressionData->ItemValue(data.Type, data.Rank);
    _price = NewPrice(_price, data.Type, value);
    _priceChange = _price - _lastPrice;
    item.Trigger(_priceChange);
    SetPriceText();
    LoadDressModel();
    item.AnimatePopUp();
    _lastPrice = _price;
}

void Dress::SetStartingPrice(int price) {
    if (!_passedItems.empty())
        return;
    _price = price;
    _lastPrice = price;
    if (_priceText)
        _labelPlace = _priceText->transform().LocalPosition();
    SetPriceText();
    LoadDressModel();
}

void Dress::OnFrame() {
    PlacePriceLabel();
}

void Dress::PlacePriceLabel() {
    WorldText* label = _priceText.Get();
    const Camera* camera = Camera::Main();
    const ItemController* items =
        _dressController ? _dressController->_itemController.Get() : nullptr;
    if (!label || !camera || !items)
        return;
    // Every dress keeps clear of the same values, seen by the same camera: they are measured by
    // the first of the frame.
    DressController& dresses = *_dressController;
    const Camera::Projection& screen = dresses._screenOfFrame;
    const Vec3& right = dresses._rightOfFrame;
    std::vector<Rect>& values = dresses._valuesOnScreen;
    const long frame = Engine::Current().time().FrameCount();
    if (dresses._valuesFrame != frame) {
        dresses._valuesFrame = frame;
        dresses._screenOfFrame = camera->CurrentProjection();
        dresses._rightOfFrame = camera->transform().Right();
        values.clear();
        for (const Ref<Item>& item : items->Items()) {
            const WorldText* value = item ? item->_valueText.Get() : nullptr;
            if (value && value->IsActiveAndEnabled() && !value->text.empty())
                values.push_back(LabelOnScreen(screen, right, value->transform().Position(),
                                               value->PlainText(),
                                               value->fontSize * value->transform().LossyScale().x,
                                               value->backgroundColor.a > 0.0f));
        }
    }
    // Its own place first, then smaller there, a step higher at a time, aside, and below the
    // dress's feet a step lower at a time; hidden when no place leaves every value in sight.
    struct Spot {
        Vec3 place;
        float scale;
    };
    std::vector<Spot> spots = {{_labelPlace, 1.0f}, {_labelPlace, kSmallLabel}};
    for (int step = 1; step <= kSteps; ++step)
        spots.push_back(
            {_labelPlace + Vec3(0.0f, kStep * static_cast<float>(step), 0.0f), kSmallLabel});
    spots.push_back({_labelPlace + Vec3(kAside, 0.0f, 0.0f), kSmallLabel});
    spots.push_back({_labelPlace - Vec3(kAside, 0.0f, 0.0f), kSmallLabel});
    const Vec3 feet{_labelPlace.x, -_labelPlace.y, _labelPlace.z};
    for (int step = 0; step <= kSteps; ++step)
        spots.push_back({feet - Vec3(0.0f, kStep * static_cast<float>(step), 0.0f), kSmallLabel});
    const Vec3 origin = transform().Position();
    const std::string text = label->PlainText();
    Spot chosen{_labelPlace, 0.0f};
    for (const Spot& spot : spots) {
        const Rect box = LabelOnScreen(screen, right, origin + spot.place, text,
                                       label->fontSize * spot.scale, true);
        const bool clear = std::none_of(values.begin(), values.end(),
                                        [&](const Rect& value) { return Overlap(box, value); });
        if (clear) {
            chosen = spot;
            break;
        }
    }
    label->transform().SetLocalPosition(chosen.place);
    label->transform().SetLocalScale(Vec3(chosen.scale));
}

void Dress::SetPriceText() {
    if (_priceText)
        _priceText->text = "$" + PriceText::GetText(_price);
}

// Paying

void Dress::OnEndReached(double) {
    if (const Ref<MoneyParticleController> burst = MoneyParticleController::Instance())
        burst->BurstMoneyOnObject(transform(), _price);
    else if (const Ref<GameController> game = GameController::Instance())
        game->AddMoney(_price);  // a scene without coins still pays
    _follower->follow = false;
    _follower->onEndReached.RemoveListener(_endReached);
    if (_dressController)
        _dressController->Remove(*this);
    gameObject().SetActive(false);
    Destroy(gameObject());
}

// Model

const std::string& Dress::GetDressTemplate() const {
    return _progressionData->DressTemplateFor(_price);
}

void Dress::LoadDressModel() {
    const std::string& name = GetDressTemplate();
    if (name == _dressTemplate)
        return;
    if (_dressModel)
        Destroy(_dressModel->gameObject());
    _dressModel = nullptr;
    _dressTemplate = name;
    // The scene checks the names when it is built: a missing model shows none.
    const Template* model = Engine::Current().templates().Find(name);
    if (!model)
        return;
    const Vec3 at = _dressPlaceholder->Position() + _dressModelOffset;
    _dressModel = Engine::Current()
                      .world()
                      .Instantiate(*model, at, kIdentityRotation, _dressPlaceholder.Get())
                      .transform();
}

}  // namespace rr::game
