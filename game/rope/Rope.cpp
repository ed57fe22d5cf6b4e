#include "game/rope/Rope.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/RopeRenderer.h"
#include "engine/rope/RopeCursor.h"
#include "engine/rope/RopeEndAttachment.h"
#include "engine/rope/SimulatedRope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplinePath.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/economy/PriceText.h"
#include "game/economy/ProgressionData.h"
#include "game/economy/PurchaseTint.h"
#include "game/ui/PurchaseRefusal.h"
#include "game/ui/UIController.h"

namespace rr::game {
namespace {

// Contacts nearer than this count as touching a pin.
constexpr float kPinContactDistance = 0.1f;
// While the rope is laid (its length optimised) the solver makes this many passes per substep, so
// that the anchor's pull reaches the whole rope and it lies tight round its pins instead of
// bowing between them; at rest one pass holds it.
constexpr int kIterationsWhileLaid = 4;
// A stretch of the chain counts as straight while it is at most this much longer than the
// straight line between its ends.
constexpr float kStraightness = 0.01f;

}  // namespace

// Lifecycle

void Rope::OnFirstFrame() {
    _pinLayer = Layers::NameToLayer("Pin");
    _simulatedRope = GetComponent<SimulatedRope>();
    _ropeCursor = GetComponent<RopeCursor>();
    // The listeners belong to the rope: the simulation, the button and the game controller may
    // all outlive it.
    _simulatedRope->onContacts.AddListener(*this,
                                           [this](auto contacts) { OnRopeContacts(contacts); });
    _initialLength = _simulatedRope->RestLength();

    // A scene without the shop's screens still has a working rope.
    _uiController = UIController::Instance();
    if (_uiController) {
        _lengthButtonText = _uiController->LengthButtonText;
        _lengthButton = _uiController->LengthButton;
        if (_lengthButton)
            _lengthButton->onClick.AddListener(*this, [this] { ChangeMaxLength(); });
    }

    _gameController = GameController::Instance();
    _gameData = &_gameController->GetGameData();
    _gameController->onMoneyChanged.AddListener(*this, [this] { SetButtonColor(); });

    SetBuyButtonText();
}

void Rope::OnFrame() {
    SetRopeColor();
}

void Rope::OnPhysicsStep() {
    if (_isOptimizingLength)
        OptimizeLength();
    _simulatedRope->Sim().SetIterations(_isOptimizingLength ? kIterationsWhileLaid : 1);
    UpdateSpline();
}

// Lengths

float Rope::MaxLength() const {
    return std::min(_progressionData->MaxRopeLength(_gameData->RopeLengthIndex),
                    _simulatedRope->LongestRestLength());
}

float Rope::Length() const {
    return _simulatedRope->Length();
}

Rope::StraightEnd Rope::GetStraightEnd() const {
    const std::span<const Vec3> p = _simulatedRope->Positions();
    if (p.size() < 2)
        return {p.empty() ? transform().Position() : p.front(), 0.0f};
    // Walking back from the end, the chain counts as straight while it is no longer than the
    // straight line back to the end, give or take a hair.
    const Vec3 end = p.back();
    float along = 0.0f;
    std::size_t start = p.size() - 1;
    for (std::size_t i = p.size() - 1; i-- > 0;) {
        along += glm::distance(p[i], p[i + 1]);
        if (along - glm::distance(p[i], end) > kStraightness)
            break;
        start = i;
    }
    // Measured along the straight line, so that the rope's length is exactly the length before
    // plus the distance from the start of the stretch to the end.
    return {p[start], Length() - glm::distance(p[start], end)};
}

Vec3 Rope::PointBack(float along) const {
    const std::span<const Vec3> p = _simulatedRope->Positions();
    if (p.empty())
        return transform().Position();
    for (std::size_t i = p.size() - 1; i > 0; --i) {
        const float segment = glm::distance(p[i], p[i - 1]);
        if (along <= segment)
            return segment > 0.0f ? glm::mix(p[i], p[i - 1], along / segment) : p[i];
        along -= segment;
    }
    return p.front();
}

Vec3 Rope::StartPosition() const {
    const std::span<const Vec3> p = _simulatedRope->Positions();
    return p.empty() ? transform().Position() : p.front();
}

Vec3 Rope::Clear(Vec3 point) const {
    return _simulatedRope->Clear(point);
}

std::optional<Vec3> Rope::Bend(Vec3 a, Vec3 b) const {
    return _simulatedRope->Bend(a, b);
}

Rope::Lay Rope::GetLay() const {
    return {_simulatedRope->Sim().GetLay(), _lastPinPosition};
}

void Rope::SetLay(const Lay& lay) {
    _simulatedRope->Sim().SetLay(lay.chain);
    _lastPinPosition = lay.lastPinPosition;
    UpdateSpline();
}

// Length optimisation

void Rope::StartOptimizingLength(bool autoStop) {
    StartRoutine(WaitAndStartOptimizingLength(autoStop));
}

void Rope::StopOptimizingLength() {
    _isOptimizingLength = false;
}

Routine Rope::WaitAndStartOptimizingLength(bool autoStop) {
    co_await NextPhysicsStep();
    _isOptimizingLength = true;
    _autoStopOptimizingLength = autoStop;
}

void Rope::OptimizeLength() {
    const float restLength = _simulatedRope->RestLength();
    const float ratio = restLength / Length();
    float delta = 0.0f;
    if (ratio < _minTensionRate)
        delta = _lengthChangeAmount;
    else if (ratio > _maxTensionRate)
        delta = -_lengthChangeAmount;

    // Never back to the length the level began with, or shorter, and never past the maximum:
    // nor so far that the chain as it lies would pass it, with the stretch it has (length comes
    // in next to the end, and a stretch held round the pins stays where it is).
    const float stretch = std::max(Length() - restLength, 0.0f);
    float newLength = std::min(restLength + delta, MaxLength());
    if (delta > 0.0f)
        newLength = std::min(newLength, std::max(restLength, MaxLength() - stretch));
    if (newLength > _initialLength)
        _ropeCursor->ChangeLength(newLength);
    SetTexture();

    if (_autoStopOptimizingLength && _minTensionRate < ratio && ratio < _maxTensionRate)
        _isOptimizingLength = false;
}

void Rope::SetTexture() {
    _ropeRenderer->SetUVScale({1.0f, _simulatedRope->RestLength() / _textureScaleFactor});
}

// Spline

void Rope::SplinePoints(std::span<const Vec3> particles, int attachedParticle,
                        std::vector<Vec3>& points) {
    const int n = static_cast<int>(particles.size());
    points.resize(particles.size());
    if (n == 0)
        return;
    for (int i = 0; i < n - 1; ++i)
        points[i] = particles[i < attachedParticle ? i : i + 1];
    points[n - 1] = particles[n - 1];
}

void Rope::UpdateSpline() {
    const std::span<const Vec3> particles = _simulatedRope->Positions();
    if (particles.empty())
        return;
    SplinePoints(particles, _endAttachment->ParticleGroup()[0], _splinePoints);
    _spline->SetPoints(_splinePoints);
}

// Pins

void Rope::OnRopeContacts(std::span<const RopeContact> contacts) {
    int best = -1;
    for (const RopeContact& contact : contacts) {
        if (!(contact.distance < kPinContactDistance))
            continue;
        const Collider* collider = _simulatedRope->ColliderOf(contact.collider);
        if (!collider || collider->gameObject().Layer() != _pinLayer)
            continue;
        const int particle = _simulatedRope->ParticleOfSimplex(contact.simplex);
        if (particle < best)
            continue;
        _lastPinPosition = collider->transform().Position();
        best = particle;
    }
}

// Colour

void Rope::SetRopeColor() {
    _ropeRenderer->material.color = _gradient.Evaluate(Length() / MaxLength());
}

// Buying length

int Rope::Price() const {
    return _progressionData->NextLengthPrice(_gameData->RopeLengthIndex);
}

bool Rope::IsAtMaxStep() const {
    return !_progressionData->CanBuyRopeLength(_gameData->RopeLengthIndex);
}

void Rope::SetBuyButtonText() {
    if (_lengthButtonText)
        _lengthButtonText->text = IsAtMaxStep() ? "MAX" : "$" + PriceText::GetText(Price());
    SetButtonColor();
}

void Rope::SetButtonColor() {
    Image* image = _lengthButton ? _lengthButton->Graphic() : nullptr;
    if (!image)
        return;
    image->color = PurchaseTint(_gameData->money >= Price() && !IsAtMaxStep());
}

void Rope::ChangeMaxLength() {
    if (IsAtMaxStep())
        return;
    if (_gameData->money < Price()) {
        if (_refusal && _lengthButton)
            _refusal->Refuse(*_lengthButton,
                             "Need $" + PriceText::GetText(Price() - _gameData->money));
        return;
    }
    _gameController->SpendMoney(Price());
    ++_gameData->RopeLengthIndex;
    SetBuyButtonText();
}

}  // namespace rr::game
