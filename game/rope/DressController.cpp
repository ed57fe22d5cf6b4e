#include "game/rope/DressController.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/board/ItemController.h"
#include "game/input/InputController.h"
#include "game/rope/Anchor.h"
#include "game/rope/Dress.h"

namespace rr::game {
namespace {

// How much quicker the dresses walk in the fast period.
constexpr float kSpeedUpFactor = 1.7f;
// How far, in places, the last new dress must be from the way in before the next comes in.
constexpr float kClearOfTheWayIn = 0.75f;

}  // namespace

void DressController::OnFirstFrame() {
    _speed = NormalSpeed();
    InitializeWaitingPositions();
    InitalizeDresses();
    if (const Ref<InputController> input = InputController::Instance()) {
        input->onTouchStarted.AddListener(*this,
                                          [this](Vec3 position) { OnTouchStarted(position); });
    }
}

// The queue

void DressController::InitializeWaitingPositions() {
    const Vec3 spawn = _dressSpawnPoint->Position();
    const Vec3 ropeStart = _ropeStartPoint->Position();
    // With three places t runs 0, 0.5, 1, so the middle one lies halfway; the division is why
    // there must be two at least.
    const float last = static_cast<float>(_queueSize - 1);
    _waitingPositions.resize(static_cast<std::size_t>(_queueSize));
    for (int i = 0; i < _queueSize; ++i) {
        const float t = std::clamp(static_cast<float>(i) / last, 0.0f, 1.0f);
        _waitingPositions[static_cast<std::size_t>(i)] = glm::mix(spawn, ropeStart, t);
    }
}

void DressController::InitalizeDresses() {
    for (int index = 0; index < _queueSize; ++index)
        Spawn(_waitingPositions[static_cast<std::size_t>(index)], index);
}

Dress* DressController::Spawn(Vec3 position, int index) {
    if (static_cast<int>(_waitingDresses.size()) >= _queueSize + 1)
        return nullptr;
    GameObject& object = Engine::Current().world().Instantiate(_dressTemplate, position,
                                                               kIdentityRotation, &transform());
    Dress& dress = *object.GetComponent<Dress>();
    dress.Initialize(*this, _spline, _dressPrice, _speed);
    _waitingDresses.emplace_back(dress, index);
    return &dress;
}

void DressController::SpawnDress() {
    MoveWaitingDresses();
    // In from one place beyond the spawn point, off the board's edge, onto it as the dress that
    // stood there moves on: the whole queue steps in line and no two dresses meet.
    // A run that comes before the last new dress has got well clear of the way in (the first
    // run of an attach that follows a halt, say) brings none: the two would walk side by side.
    const Vec3 step = _waitingPositions[1] - _waitingPositions[0];
    const Vec3 entry = _dressSpawnPoint->Position() - step;
    for (const auto& [waiting, index] : _waitingDresses) {
        if (waiting && glm::distance(waiting->transform().Position(), entry) <
                           kClearOfTheWayIn * glm::length(step))
            return;
    }
    if (Dress* dress = Spawn(entry, 0))
        MoveToPlace(*dress, 0);
}

void DressController::MoveWaitingDresses() {
    std::erase_if(_waitingDresses, [](const auto& entry) { return !entry.first; });
    const auto snapshot = _waitingDresses;
    for (const auto& [dress, k] : snapshot) {
        if (int* index = WaitingIndex(*dress))
            *index = k + 1;
        // To the place of its new index, the head to the rope's start, where it rides on
        // arrival. (Sent to the place of its old index, a dress would stay put and the new one
        // would be made on its spot.)
        if (k < _queueSize)
            MoveToPlace(*dress, std::min(k + 1, _queueSize - 1));
        else
            OnTarget(*dress);
    }
}

void DressController::MoveToPlace(Dress& dress, int place) {
    dress.Move(_waitingPositions[static_cast<std::size_t>(place)],
               [self = Ref<DressController>(this)](Dress& moved) {
                   if (self)
                       self->OnTarget(moved);
               });
}

void DressController::OnTarget(Dress& dress) {
    const int* index = WaitingIndex(dress);
    if (!index || *index < _queueSize)
        return;
    std::erase_if(_waitingDresses, [&dress](const auto& entry) { return entry.first == &dress; });
    dress.StartFollowing();
}

// The pointer leads into the vector, so it holds only until the queue next gains or loses an
// entry.
int* DressController::WaitingIndex(const Dress& dress) {
    for (auto& [waiting, index] : _waitingDresses) {
        if (waiting.Get() == &dress)
            return &index;
    }
    return nullptr;
}

bool DressController::IsWaiting(const Dress& dress) const {
    return std::any_of(_waitingDresses.begin(), _waitingDresses.end(),
                       [&dress](const auto& entry) { return entry.first.Get() == &dress; });
}

void DressController::Add(Dress& dress) {
    _dresses.emplace_back(dress);
}

void DressController::Remove(Dress& dress) {
    // The queue needs no change here: OnTarget took the dress off it before the ride.
    std::erase_if(_dresses, [&dress](const Ref<Dress>& d) { return d.Get() == &dress; });
}

// Halting and resuming

void DressController::StartFollowing() {
    // A second attach without a press in between adds a second timer: twice the dresses.
    InvokeRepeating("SpawnDress", 0.0f, SpawnPeriod(), [this] { SpawnDress(); });
    const auto dresses = _dresses;
    for (const Ref<Dress>& dress : dresses) {
        if (!dress)
            continue;
        if (const int* index = WaitingIndex(*dress)) {
            if (*index < _queueSize)
                MoveToPlace(*dress, *index);
            else
                OnTarget(*dress);
        } else {
            dress->StartFollowing();
        }
    }
}

void DressController::StopFollowingAndSnapToRope() {
    CancelInvoke("SpawnDress");
    for (const Ref<Dress>& dress : _dresses) {
        if (dress)
            dress->StopFollowingAndSnapToRope();
    }
}

// Speed

void DressController::OnTouchStarted(Vec3 position) {
    if (_anchor && _anchor->IsAttached())
        SpeedUp();
}

void DressController::SpeedUp() {
    for (const Ref<Dress>& dress : _dresses) {
        if (dress && dress->fastParticle)
            dress->fastParticle->Play();
    }
    CancelInvoke("SpeedDown");
    Invoke("SpeedDown", kSpeedUpSeconds, [this] { SpeedDown(); });
    SetSpeed(NormalSpeed() * kSpeedUpFactor);
    if (_itemController)
        _itemController->HideTutorial();
}

void DressController::SpeedDown() {
    SetSpeed(NormalSpeed());
    for (const Ref<Dress>& dress : _dresses) {
        if (dress && dress->fastParticle)
            dress->fastParticle->Stop();
    }
}

void DressController::SetPaceFactor(float factor) {
    if (factor == _paceFactor || !(factor > 0.0f))
        return;
    _paceFactor = factor;
    // A pending slow-down means the fast period is on.
    SetSpeed(IsInvoking("SpeedDown") ? NormalSpeed() * kSpeedUpFactor : NormalSpeed());
    if (IsInvoking("SpawnDress")) {
        // The next dress comes a whole new period on: never two at once.
        CancelInvoke("SpawnDress");
        InvokeRepeating("SpawnDress", SpawnPeriod(), SpawnPeriod(), [this] { SpawnDress(); });
    }
}

void DressController::SetDressPrice(int price) {
    _dressPrice = price;
    for (const auto& [dress, index] : _waitingDresses) {
        if (dress)
            dress->SetStartingPrice(price);
    }
}

void DressController::SetSpeed(float speed) {
    // Kept for the dresses still to be made, which Spawn starts at this speed.
    _speed = speed;
    for (const Ref<Dress>& dress : _dresses) {
        if (dress)
            dress->SetSpeed(speed);
    }
}

}  // namespace rr::game
