#include "tools/autoplay/Ledger.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

#include "game/core/GameController.h"
#include "game/economy/ProgressionData.h"

namespace rr::autoplay {
namespace {

// Coins fly for about a second and a half; a payment not in by then is lost.
constexpr double kLongestFlight = 10.0;
// The first few problems are kept word for word; the rest are only counted.
constexpr std::size_t kProblemsKept = 20;

std::string At(double now) {
    return " at " + std::to_string(static_cast<long long>(now)) + " s";
}

}  // namespace

Ledger::Ledger(game::GameController& game, const game::ProgressionData& tables,
               UpgradePrices upgradePrices)
    : _game(game),
      _tables(tables),
      _money(game.GetGameData().money),
      _itemIndex(game.GetGameData().ItemPriceIndex),
      _lengthIndex(game.GetGameData().RopeLengthIndex),
      _level(game.GetGameData().level),
      _upgradePrices(std::move(upgradePrices)),
      _upgradeTiers(game.GetGameData().UpgradeData.begin(), game.GetGameData().UpgradeData.end()) {
    game.onMoneyChanged.AddListener(
        [changes = _changes, last = std::make_shared<long long>(_money), &game]() {
            const long long money = game.GetGameData().money;
            changes->push_back({static_cast<int>(money - *last), money});
            *last = money;
        });
}

void Ledger::ExpectPayment(long long amount, double now) {
    _expected.push_back({amount, now});
}

void Ledger::ExpectCheat(long long amount) {
    _cheatsExpected.push_back(amount);
}

void Ledger::AfterFrame(double now) {
    const game::GameData& record = _game.GetGameData();
    // What the purchases of this frame cost, by the tables at the counts before them.
    std::vector<long long> purchases;
    for (; _itemIndex < record.ItemPriceIndex; ++_itemIndex)
        purchases.push_back(_tables.NextItemPrice(_itemIndex));
    for (; _lengthIndex < record.RopeLengthIndex; ++_lengthIndex)
        purchases.push_back(_tables.NextLengthPrice(_lengthIndex));
    for (const auto& [name, tier] : record.UpgradeData) {
        // A tier read for the first time enters the record at 0, bought by no one.
        int& known = _upgradeTiers.try_emplace(name, tier).first->second;
        const auto prices = _upgradePrices.find(name);
        for (; known < tier; ++known) {
            if (prices != _upgradePrices.end() &&
                known + 1 < static_cast<int>(prices->second.size()))
                purchases.push_back(prices->second[static_cast<std::size_t>(known + 1)]);
        }
    }

    // A level won and left pays its prize as the next one comes.
    std::vector<long long> prizes;
    for (; _level < record.level; ++_level)
        prizes.push_back(_game.moneyPerLevel.GetLevelMoney(_level));
    _level = record.level;
    long long announced = 0;
    for (const auto& entry : *_changes) {
        // Named copies, not a structured binding: lambdas below capture them, which older
        // compilers (the page's among them) refuse for bindings.
        const int change = entry.amount;
        const long long after = entry.after;
        announced += change;
        if (change < 0) {
            const auto match = std::find(purchases.begin(), purchases.end(), -change);
            if (match != purchases.end()) {
                purchases.erase(match);
                _spent -= change;
                continue;
            }
            Unexplain(change, "money taken without a purchase", now);
            continue;
        }
        // A prize first: it comes in the very frame its level changes, while a dress's coins of
        // the same amount may still be on their way and arrive in a later frame.
        const auto prize = std::find(prizes.begin(), prizes.end(), change);
        if (prize != prizes.end()) {
            prizes.erase(prize);
            _prizes += change;
            continue;
        }
        const auto payment = std::find_if(_expected.begin(), _expected.end(),
                                          [&](const Payment& p) { return p.amount == change; });
        if (payment != _expected.end()) {
            _expected.erase(payment);
            _paid += change;
            continue;
        }
        // Money stops at the record's largest amount: a payment that reaches it adds only what
        // fits.
        if (after == std::numeric_limits<int>::max()) {
            const auto capped = std::find_if(_expected.begin(), _expected.end(),
                                             [&](const Payment& p) { return p.amount >= change; });
            if (capped != _expected.end()) {
                _paid += change;
                _lostToTheCap += capped->amount - change;
                _expected.erase(capped);
                continue;
            }
        }
        const auto cheat = std::find(_cheatsExpected.begin(), _cheatsExpected.end(), change);
        if (cheat != _cheatsExpected.end()) {
            _cheatsExpected.erase(cheat);
            _cheats += change;
            continue;
        }
        Unexplain(change, "money given without a payment", now);
    }
    _changes->clear();
    for (const long long price : purchases)
        Unexplain(price, "a purchase of " + std::to_string(price) + " that took no money", now);

    const long long money = record.money;
    if (money - _money != announced)
        Unexplain(money - _money - announced, "money changed without a signal", now);
    _money = money;

    while (!_expected.empty() && now - _expected.front().since > kLongestFlight) {
        Unexplain(_expected.front().amount, "a payment whose coins never arrived", now);
        _expected.pop_front();
    }
}

void Ledger::Unexplain(long long amount, const std::string& what, double now) {
    _unexplained += std::llabs(amount);
    if (_problems.size() < kProblemsKept)
        _problems.push_back(what + " (" + std::to_string(amount) + ")" + At(now));
}

}  // namespace rr::autoplay
