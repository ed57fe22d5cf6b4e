#include "game/rope/Dress.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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
    // An even floor stays and an odd one goes up: 2.5 gives 2, 3.5 gives 4, and -2.5, whose floor
    // is -3, gives -2. NaN and the infinities also end here, as no comparison above holds for
    // them, and come out unchanged.
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

// The price label beside an item's value: how much smaller, and the steps up and down from its
// place, and aside, it tries.
constexpr float kSmallLabel = 0.7f;
constexpr float kStep = 0.15f;
constexpr int kSteps = 4;
constexpr float kAside = 0.55f;

// The places a price tries, in order: its own place, smaller there, a step higher at a time,
// aside, and below the dress's feet a step lower at a time.
struct Spot {
    Vec3 place;
    float scale;
};
constexpr int kSpots = 2 + kSteps + 2 + (kSteps + 1);

Spot SpotOf(Vec3 own, int index) {
    if (index == 0)
        return {own, 1.0f};
    if (index == 1)
        return {own, kSmallLabel};
    if (index < 2 + kSteps)
        return {own + Vec3(0.0f, kStep * static_cast<float>(index - 1), 0.0f), kSmallLabel};
    if (index == 2 + kSteps)
        return {own + Vec3(kAside, 0.0f, 0.0f), kSmallLabel};
    if (index == 3 + kSteps)
        return {own - Vec3(kAside, 0.0f, 0.0f), kSmallLabel};
    const Vec3 feet{own.x, -own.y, own.z};
    return {feet - Vec3(0.0f, kStep * static_cast<float>(index - (4 + kSteps)), 0.0f), kSmallLabel};
}

// A world label's half size on the screen for each pixel a world unit takes there, measured as
// the renderer lays it out: its letters about half their size wide, its rounded back a little
// larger, and a small margin more (so that two labels that only touch count as covering).
Vec2 HalfOfLabel(std::size_t letters, float size, bool back) {
    Vec2 half{0.6f * RichText::kAdvancePerFontSize * size * static_cast<float>(letters),
              0.7f * size};
    if (back)
        half += Vec2(0.6f, 0.15f) * size;
    return half + Vec2(0.05f * size);
}

// A world label's box on the screen, worked out exactly as the camera sees it.
Rect LabelOnScreen(const Camera::Projection& camera, Vec3 right, Vec3 at, Vec2 halfSize) {
    const Vec3 centre = camera.ToScreen(at);
    const float perUnit = glm::length(Vec2(camera.ToScreen(at + right)) - Vec2(centre));
    const Vec2 half = halfSize * perUnit;
    return {Vec2(centre) - half, Vec2(centre) + half};
}

template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool CoversAny(const Rect& box, const std::vector<Rect>& values) {
    return std::any_of(values.begin(), values.end(),
                       [&](const Rect& value) { return Overlap(box, value); });
}

// What the quick look at a place finds, and what tells how long that holds as the dress moves:
// the pixels the box's edges may move first (each for every pixel its points move), and where
// on the screen and how deep its two points lie.
enum class Look { Clear, Covers, Unsure };
struct Seen {
    Look look = Look::Unsure;
    float margin = 0.0f;
    float nearest = 0.0f;
    Vec2 ndcSize{0.0f};
};

// A place seen through the camera's matrices multiplied into one, from its point in clip space:
// its box is then known to within the view's slack on every edge. Where a value's edge lies
// within that of the box's, or the place is behind the camera or far off the screen, only the
// exact box tells.
Seen QuickLook(const DressController::LabelView& view, Vec4 clip, Vec2 halfSize) {
    constexpr float kFarOff = 4.0f;
    const Vec4 across = clip + view.rightClip;
    if (!(clip.w > 0.0f && across.w > 0.0f))
        return {};
    const Vec2 ndc = Vec2(clip) / clip.w;
    const Vec2 ndcAcross = Vec2(across) / across.w;
    if (!(std::abs(ndc.x) < kFarOff && std::abs(ndc.y) < kFarOff &&
          std::abs(ndcAcross.x) < kFarOff && std::abs(ndcAcross.y) < kFarOff))
        return {};
    const Vec2 pixels = view.screen.pixels;
    const Vec2 centre = (ndc * 0.5f + 0.5f) * pixels;
    const float perUnit = glm::length((ndcAcross * 0.5f + 0.5f) * pixels - centre);
    const Vec2 half = halfSize * perUnit;
    const float largest = std::max(halfSize.x, halfSize.y);
    const Vec2 slack{view.slack * (1.0f + 2.0f * largest)};
    const Rect outer{centre - half - slack, centre + half + slack};
    const Rect inner{centre - half + slack, centre + half - slack};
    Seen seen;
    seen.nearest = std::min(clip.w, across.w);
    seen.ndcSize = glm::max(glm::abs(ndc), glm::abs(ndcAcross));
    // How far from the nearest value the box stays, or how deep into a value it goes: its
    // edges move with its centre and, as much again for each unit of its half size, with each
    // of the two points that measure its scale.
    const float edgesPerPoint = 1.0f + 2.0f * largest;
    float apart = std::numeric_limits<float>::infinity();
    bool near = false;
    for (const Rect& value : view.values) {
        if (!Overlap(outer, value)) {
            apart =
                std::min(apart, std::max({value.min.x - outer.max.x, outer.min.x - value.max.x,
                                          value.min.y - outer.max.y, outer.min.y - value.max.y}));
            continue;
        }
        if (Overlap(inner, value)) {
            seen.look = Look::Covers;
            seen.margin = std::min({inner.max.x - value.min.x, value.max.x - inner.min.x,
                                    inner.max.y - value.min.y, value.max.y - inner.min.y}) /
                          edgesPerPoint;
            return seen;
        }
        near = true;
    }
    if (near)
        return {};
    seen.look = Look::Clear;
    seen.margin = apart / edgesPerPoint;
    return seen;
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
    // Ends a queue move still running, so that it does not pull the dress against the rider.
    _tween.Kill();
    _follower->SetEnabled(true);
    _follower->follow = true;
    _follower->speed = _followSpeed;
}

void Dress::StopFollowingAndSnapToRope() {
    _tween.Kill();
    // Only the rider's speed drops: _followSpeed is kept, and StartFollowing resumes with it.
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
    // Above 16777216 a float skips integers: a price of 16777217 with an adder of 0 comes out as
    // 16777216.
    const float r = type == ItemType::Adder ? value + p : value * p;
    const double rounded = RoundHalfToEven(static_cast<double>(r));
    // An infinite value times a price of zero gives NaN, which the clamp would let through to an
    // undefined cast; the old price stands instead.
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
    // Recorded only after the checks above, so a contact made with the anchor loose or the item
    // being dragged does not use the item up.
    _passedItems.emplace_back(item);

    const game::ItemData& data = *item.ItemData();
    const float value = _progressionData->ItemValue(data.Type, data.Rank);
    _price = NewPrice(_price, data.Type, value);
    // A price of 10 with an adder of 5 gives 15 and a change of 5; _lastPrice catches up at the
    // end, ready for the next item.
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
    DressController::LabelView& view = _dressController->_labelView;
    const long frame = Engine::Current().time().FrameCount();
    if (view.frame != frame) {
        view.frame = frame;
        const Camera::Projection screen = camera->CurrentProjection();
        const Vec3 right = camera->transform().Right();
        std::vector<Rect>& values = view.measuring;
        values.clear();
        for (const Ref<Item>& item : items->Items()) {
            const WorldText* value = item ? item->_valueText.Get() : nullptr;
            if (value && value->IsActiveAndEnabled() && !value->text.empty())
                values.push_back(
                    LabelOnScreen(screen, right, value->transform().Position(),
                                  HalfOfLabel(value->PlainText().size(),
                                              value->fontSize * value->transform().LossyScale().x,
                                              value->backgroundColor.a > 0.0f)));
        }
        // A view like the last one to the bit leaves every label's last look true.
        if (!SameBits(screen, view.screen) || !SameBits(right, view.right) ||
            values.size() != view.values.size() ||
            (!values.empty() &&
             std::memcmp(values.data(), view.values.data(), values.size() * sizeof(Rect)) != 0)) {
            ++view.generation;
            view.screen = screen;
            view.right = right;
            std::swap(view.values, values);
            const Mat4& m = view.viewProjection = view.screen.projection * view.screen.view;
            view.rightClip = m * Vec4(view.right, 0.0f);
            // Hundreds of times more than the two ways of working a point out part by.
            view.slack = 3e-5f * (view.screen.pixels.x + view.screen.pixels.y);
        }
    }
    if (label->text != _labelText) {
        _labelText = label->text;
        _labelLetters = RichText::Strip(_labelText).size();
    }
    // The label stays where it is while the dress has moved too little since it was placed, in
    // the same view, for any of the places it tried then to turn out otherwise.
    const Vec3 origin = transform().Position();
    if (LabelStays(view, origin))
        return;
    // The first place that leaves every value in sight; hidden when none does.
    const Vec4 originClip = view.viewProjection * Vec4(origin, 1.0f);
    Spot chosen{_labelPlace, 0.0f};
    Placed placed{view.generation,
                  origin,
                  std::numeric_limits<float>::infinity(),
                  std::numeric_limits<float>::infinity(),
                  Vec2(0.0f),
                  _labelLetters,
                  label->fontSize,
                  _labelPlace};
    for (int index = 0; index < kSpots; ++index) {
        const Spot spot = SpotOf(_labelPlace, index);
        const Vec2 half = HalfOfLabel(_labelLetters, label->fontSize * spot.scale, true);
        Seen seen =
            QuickLook(view, originClip + view.viewProjection * Vec4(spot.place, 0.0f), half);
        if (seen.look == Look::Unsure) {
            seen.look = CoversAny(LabelOnScreen(view.screen, view.right, origin + spot.place, half),
                                  view.values)
                            ? Look::Covers
                            : Look::Clear;
            placed.margin = 0.0f;
        } else {
            // The slack kept for the arithmetic.
            placed.margin = std::min(placed.margin, seen.margin - view.slack);
            placed.nearest = std::min(placed.nearest, seen.nearest);
            placed.ndcSize = glm::max(placed.ndcSize, seen.ndcSize);
        }
        if (seen.look == Look::Clear) {
            chosen = spot;
            break;
        }
    }
    label->transform().SetLocalPosition(chosen.place);
    label->transform().SetLocalScale(Vec3(chosen.scale));
    _placed = placed;
}

bool Dress::LabelStays(const DressController::LabelView& view, Vec3 origin) const {
    if (_placed.view != view.generation || _placed.letters != _labelLetters ||
        _placed.fontSize != _priceText->fontSize || _placed.labelPlace != _labelPlace ||
        !(_placed.margin > 0.0f))
        return false;
    // A projection moves a point at depth w on the screen by exactly
    // (across - ndc * deeper) / (w + deeper) of the view for a move that goes `across` and
    // `deeper` in clip space: every place tried moves by no more than that with the largest
    // ndc and the nearest depth.
    const Vec3 d = origin - _placed.origin;
    const Mat4& m = view.viewProjection;
    const float across = std::abs(m[0][0] * d.x + m[1][0] * d.y + m[2][0] * d.z);
    const float up = std::abs(m[0][1] * d.x + m[1][1] * d.y + m[2][1] * d.z);
    const float deeper = std::abs(m[0][3] * d.x + m[1][3] * d.y + m[2][3] * d.z);
    const float depth = _placed.nearest - deeper;
    if (!(depth > 0.5f * _placed.nearest))
        return false;
    const Vec2 pixels = view.screen.pixels;
    const float moved = 0.5f *
                        (pixels.x * (across + _placed.ndcSize.x * deeper) +
                         pixels.y * (up + _placed.ndcSize.y * deeper)) /
                        depth;
    // A tenth kept for the arithmetic; not a number stays no longer.
    return moved < 0.9f * _placed.margin;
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
    // Stopped and unhooked before the destruction, so that a second end event cannot pay again.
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
    // Noted before the lookup, so a name without a template is not looked up again at each item
    // while the price stays in its range.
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
