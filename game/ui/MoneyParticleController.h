#pragma once
#include <memory>

#include "engine/math/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/signal/Signal.h"
#include "game/core/Singleton.h"

namespace rr {
class Canvas;
class Transform;
}  // namespace rr

namespace rr::game {

class GameController;

/// The coins a dress pays in: they burst on the screen where the dress is, scatter, then fly to
/// the money counter, shrinking on the way. The first coin of a burst to arrive pays the whole
/// amount, the price at the coins' value; every arriving coin bounces the counter.
class MoneyParticleController : public Singleton<MoneyParticleController> {
public:
    /// Looks the game controller up.
    void OnFirstFrame() override;

    /// Bursts coins at the screen point of a world object and pays `moneyToGetCount` at the
    /// coins' value (PaymentOf, fixed as the burst starts) once, when the first of them reaches
    /// the money counter.
    void BurstMoneyOnObject(Transform& objectTransform, int moneyToGetCount);
    /// What a burst of this amount pays: the amount times `coinValue`, to the nearest whole
    /// money and within an int.
    int PaymentOf(int amount) const;
    /// Development button "BURST": 52 money from the controller's own place.
    void BurstTest();

    /// Raised by every coin that reaches the money counter: true for the first of its burst,
    /// the one that pays.
    Signal<bool> onCoinArrived;

    // Authored.

    /// One coin: a UI image.
    Template moneyTemplate;
    /// The screen overlay the coins fly on (its units are pixels).
    Ref<Canvas> canvas;
    /// Where the coins fly to: the money icon.
    Ref<Transform> moneyHolderTransform;
    /// What bounces when a coin arrives.
    Ref<Transform> moneyHolderParent;
    int burstCount = 5;
    /// Scatter distances and speeds, in pixels and pixels per second.
    float minDesiredLength = 0.0f;
    float maxDesiredLength = 0.0f;
    float speedMin = 4.0f;
    float speedMax = 10.0f;
    float scaleMin = 0.2f;
    float scaleMax = 0.5f;

    /// What every payment is multiplied by; the coin value upgrade sets it. Above 0.
    float coinValue = 1.0f;

private:
    // What the coins of one burst share: the amount, paid once by the first coin to arrive.
    struct Burst {
        int amount = 0;
        bool isMoneyAdded = false;
    };

    /// One coin: it scatters from `start`, then flies to the money holder.
    void Launch(Transform& coin, Vec3 start, Vec3 offset, float speed,
                std::shared_ptr<Burst> burst);
    /// A coin reached the holder: the counter bounces, and the first coin of a burst pays it.
    void CoinArrived(Burst& burst);
    /// A scatter offset: a random direction in the screen's plane times a random length.
    Vec3 GetRandomDirection() const;
    void BounceMoneyHolder();

    Ref<GameController> gameController;
};

}  // namespace rr::game
