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
    : _session({def.seed, def.dataFolder, def.contentFolder, def.record}),
      _sceneView(_session.engine()),
      _finger(_session.platform()),
      _dresses(_session.engine()),
      _bot({def.seed, def.buyUpgrades}),
      _soak(_session, def.soak) {}

void Autoplay::Play(double seconds) {
    const double end = _session.GameSeconds() + seconds;
    while (_session.GameSeconds() < end)
        Frame();
}

void Autoplay::Frame() {
    // Everything read between frames is this session's, whatever other engine is alive.
    const Engine::Scope scope(_session.engine());
    _finger.BeforeFrame();
    _session.Frame();
    ++_frames;
    const double now = _session.GameSeconds();

    if (!_ledger) {
        const Ref<game::GameController> game = game::GameController::Instance();
        auto* items = _session.engine().world().FindObjectOfType<game::ItemController>();
        if (game && items) {
            const auto prices = game::UpgradeLadders::Load().Prices();
            _ledger = std::make_unique<Ledger>(*game, items->ProgressionData(), prices);
            _balance.SetUpgradePrices(prices);
        }
    }
    const Ref<game::MoneyParticleController> coins = game::MoneyParticleController::Instance();
    for (const long long price : _dresses.AfterFrame()) {
        // At the coins' value of this frame: an upgrade bought by a touch is bought before the
        // dresses move in the frame.
        const long long paid = coins ? coins->PaymentOf(static_cast<int>(price)) : price;
        _balance.Payment(paid, now);
        if (_ledger)
            _ledger->ExpectPayment(paid, now);
    }
    if (_ledger)
        _ledger->AfterFrame(now);

    if (_frames % kLookEvery == 0) {
        _view = _sceneView.Read();
        _view.dressPrices = _dresses.Prices();
        _view.dressPrice = _dresses.StartingPrice();
        _balance.Observe(_view, now);
        _bot.Think(_view, now, _finger);
    }
    _soak.AfterFrame(now, !_finger.Busy());
}

void Autoplay::Finish() {
    const Engine::Scope scope(_session.engine());
    _view = _sceneView.Read();
    _balance.Observe(_view, _session.GameSeconds());
    _soak.Finish();
}

bool Autoplay::Passed() const {
    return _soak.Problems().empty() && (!_ledger || _ledger->Problems().empty());
}

std::uint64_t Autoplay::StateHash() {
    const Engine::Scope scope(_session.engine());
    return game::CurrentStateHash();
}

}  // namespace rr::autoplay
