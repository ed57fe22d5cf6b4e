/*
 * Turns a payment into a burst of coins driven by chained tweens: scatter, flight to the holder,
 * then arrival. The coins of a burst hold one shared record of the amount and whether it was paid,
 * which lives until the last callback lets go of it. Money is added on arrival, not at the burst,
 * and the counter's text is refreshed when the bounce that follows has ended.
 */
#include "game/ui/MoneyParticleController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameController.h"
#include "game/ui/UIController.h"

namespace rr::game {
namespace {

constexpr float kFlightSeconds = 1.0f;
constexpr float kArrivedScale = 0.25f;
constexpr float kBounceScale = 1.1f;
constexpr float kBounceSeconds = 0.025f;

}  // namespace

void MoneyParticleController::OnFirstFrame() {
    gameController = GameController::Request();
}

void MoneyParticleController::BurstMoneyOnObject(Transform& objectTransform, int moneyToGetCount) {
    // The amount is worked out here, so a change of coinValue during the flight does not alter
    // this burst.
    const auto burst = std::make_shared<Burst>(Burst{PaymentOf(moneyToGetCount)});
    const Camera* camera = Camera::Main();
    for (int i = 0; i < burstCount; ++i) {
        // The draws of one coin keep their order: direction, length, scale, speed.
        const Vec3 offset = GetRandomDirection();
        const Vec3 world = objectTransform.Position();
        // Without a main camera the world position serves as the screen point.
        const Vec3 screen = camera ? camera->WorldToScreenPoint(world) : world;
        GameObject& coin = Engine::Current().world().Instantiate(
            moneyTemplate, Vec3(0.0f), kIdentityRotation, &canvas->transform());
        coin.transform().SetLocalScale(Vec3(Engine::Current().random().Range(scaleMin, scaleMax)));
        Launch(coin.transform(), {screen.x, screen.y, 0.0f}, offset,
               Engine::Current().random().Range(speedMin, speedMax), burst);
    }
}

int MoneyParticleController::PaymentOf(int amount) const {
    if (coinValue == 1.0f)
        return amount;
    // Halves round away from zero: 50 at a value of 1.25 is 62.5 and pays 63. The clamp comes
    // before the cast because converting a double outside int's range is undefined.
    const double paid = std::round(static_cast<double>(amount) * static_cast<double>(coinValue));
    return static_cast<int>(std::clamp(paid, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

void MoneyParticleController::Launch(Transform& coin, Vec3 start, Vec3 offset, float speed,
                                     std::shared_ptr<Burst> burst) {
    coin.SetPosition(start);
    // The tweens can outlast the controller, so the callbacks hold a Ref they can test instead of
    // a bare this.
    const Ref<MoneyParticleController> self = this;
    // Speed based, so the third argument is a rate: an offset of 200 pixels at 400 per second
    // takes half a second.
    Tweens::Move(coin, start + offset, speed).SetSpeedBased().OnComplete([self, &coin, burst] {
        if (!self)
            return;
        // Read when the scatter ends, so the coin heads for where the holder is then. With no
        // holder it shrinks in place and still arrives and pays.
        const Vec3 holder =
            self->moneyHolderTransform ? self->moneyHolderTransform->Position() : coin.Position();
        Tweens::ScaleTo(coin, Vec3(kArrivedScale), kFlightSeconds);
        Tweens::Move(coin, holder, kFlightSeconds).OnComplete([self, &coin, burst] {
            if (self)
                self->CoinArrived(*burst);
            // Outside the check, so the coin is removed even if the controller has gone.
            Destroy(coin.gameObject());
        });
    });
}

void MoneyParticleController::CoinArrived(Burst& burst) {
    BounceMoneyHolder();
    // Raised before the flag is set, so the first coin reports true; listeners run before the
    // money is added.
    onCoinArrived.Invoke(!burst.isMoneyAdded);
    if (burst.isMoneyAdded || !gameController)
        return;
    burst.isMoneyAdded = true;
    gameController->AddMoney(burst.amount);
}

void MoneyParticleController::BurstTest() {
    BurstMoneyOnObject(transform(), 52);
}

Vec3 MoneyParticleController::GetRandomDirection() const {
    const float x = Engine::Current().random().Range(-1.0f, 1.0f);
    const float y = Engine::Current().random().Range(-1.0f, 1.0f);
    Vec3 direction{x, y, 0.0f};
    const float length = glm::length(direction);
    // Scaled to length 1, so only the draw below sets the distance: (0.3, 0.4) becomes (0.6, 0.8).
    // A draw too near zero to divide by gives no offset.
    direction = length > 0.00001f ? direction / length : Vec3(0.0f);
    return direction * Engine::Current().random().Range(minDesiredLength, maxDesiredLength);
}

void MoneyParticleController::BounceMoneyHolder() {
    if (!moneyHolderParent)
        return;
    Transform& holder = *moneyHolderParent;
    Tweens::ScaleTo(holder, Vec3(kBounceScale), kBounceSeconds)
        .SetEase(Ease::Linear)
        .OnComplete([&holder] {
            Tweens::ScaleTo(holder, Vec3(1.0f), kBounceSeconds)
                .SetEase(Ease::Linear)
                .OnComplete([&holder] {
                    holder.SetLocalScale(Vec3(1.0f));
                    // The text changes about 0.05 seconds after the arrival, at the end of the
                    // bounce, by when CoinArrived has added the money.
                    if (const Ref<UIController> ui = UIController::Instance())
                        ui->SetMoneyText();
                });
        });
}

}  // namespace rr::game
