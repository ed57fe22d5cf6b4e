#include "tools/autoplay/Autoplay.h"

#include "engine/scene/World.h"
#include "game/board/ItemController.h"
#include "game/core/GameController.h"
#include "game/core/StateHash.h"
#include "game/ui/MoneyParticleController.h"
#include "game/upgrades/UpgradeLadders.h"

namespace rr::autoplay {
namespace {

// The bot looks at the scene every few frames, as often as a person could react.
constexpr long kLookEvery = 5;

}  // namespace

Autoplay::Autoplay(const Def& def)
    : session_({def.seed, def.dataFolder, def.contentFolder, def.record}),
      sceneView_(session_.engine()),
      finger_(session_.platform()),
      dresses_(session_.engine()),
      bot_({def.seed, def.buyUpgrades}),
      soak_(session_, def.soak) {}

void Autoplay::Play(double seconds) {
    const double end = session_.GameSeconds() + seconds;
    while (session_.GameSeconds() < end)
        Frame();
}

void Autoplay::Frame() {
    // Everything read between frames is this session's, whatever other engine is alive.
    const Engine::Scope scope(session_.engine());
    finger_.BeforeFrame();
    session_.Frame();
    ++frames_;
    const double now = session_.GameSeconds();

    if (!ledger_) {
        const Ref<game::GameController> game = game::GameController::Instance();
        auto* items = session_.engine().world().FindObjectOfType<game::ItemController>();
        if (game && items) {
            const auto prices = game::UpgradeLadders::Load().Prices();
            ledger_ = std::make_unique<Ledger>(*game, items->ProgressionData(), prices);
            balance_.SetUpgradePrices(prices);
        }
    }
    const Ref<game::MoneyParticleController> coins = game::MoneyParticleController::Instance();
    for (const long long price : dresses_.AfterFrame()) {
        // At the coins' value of this frame: an upgrade bought by a touch is bought before the
        // dresses move in the frame.
        const long long paid = coins ? coins->PaymentOf(static_cast<int>(price)) : price;
        balance_.Payment(paid, now);
        if (ledger_)
            ledger_->ExpectPayment(paid, now);
    }
    if (ledger_)
        ledger_->AfterFrame(now);

    if (frames_ % kLookEvery == 0) {
        view_ = sceneView_.Read();
        view_.dressPrices = dresses_.Prices();
        view_.dressPrice = dresses_.StartingPrice();
        balance_.Observe(view_, now);
        bot_.Think(view_, now, finger_);
    }
    soak_.AfterFrame(now, !finger_.Busy());
}

void Autoplay::Finish() {
    const Engine::Scope scope(session_.engine());
    view_ = sceneView_.Read();
    balance_.Observe(view_, session_.GameSeconds());
    soak_.Finish();
}

bool Autoplay::Passed() const {
    return soak_.Problems().empty() && (!ledger_ || ledger_->Problems().empty());
}

std::uint64_t Autoplay::StateHash() {
    const Engine::Scope scope(session_.engine());
    return game::CurrentStateHash();
}

}  // namespace rr::autoplay
