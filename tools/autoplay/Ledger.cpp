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
    : game_(game),
      tables_(tables),
      money_(game.GetGameData().money),
      itemIndex_(game.GetGameData().ItemPriceIndex),
      lengthIndex_(game.GetGameData().RopeLengthIndex),
      level_(game.GetGameData().level),
      upgradePrices_(std::move(upgradePrices)),
      upgradeTiers_(game.GetGameData().UpgradeData.begin(), game.GetGameData().UpgradeData.end()) {
    game.onMoneyChanged.AddListener(
        [changes = changes_, last = std::make_shared<long long>(money_), &game]() {
            const long long money = game.GetGameData().money;
            changes->push_back({static_cast<int>(money - *last), money});
            *last = money;
        });
}

void Ledger::ExpectPayment(long long amount, double now) {
    expected_.push_back({amount, now});
}

void Ledger::ExpectCheat(long long amount) {
    cheatsExpected_.push_back(amount);
}

void Ledger::AfterFrame(double now) {
    const game::GameData& record = game_.GetGameData();
    // What the purchases of this frame cost, by the tables at the counts before them.
    std::vector<long long> purchases;
    for (; itemIndex_ < record.ItemPriceIndex; ++itemIndex_)
        purchases.push_back(tables_.NextItemPrice(itemIndex_));
    for (; lengthIndex_ < record.RopeLengthIndex; ++lengthIndex_)
        purchases.push_back(tables_.NextLengthPrice(lengthIndex_));
    for (const auto& [name, tier] : record.UpgradeData) {
        // A tier read for the first time enters the record at 0, bought by no one.
        int& known = upgradeTiers_.try_emplace(name, tier).first->second;
        const auto prices = upgradePrices_.find(name);
        for (; known < tier; ++known) {
            if (prices != upgradePrices_.end() &&
                known + 1 < static_cast<int>(prices->second.size()))
                purchases.push_back(prices->second[static_cast<std::size_t>(known + 1)]);
        }
    }

    // A level won and left pays its prize as the next one comes.
    std::vector<long long> prizes;
    for (; level_ < record.level; ++level_)
        prizes.push_back(game_.moneyPerLevel.GetLevelMoney(level_));
    level_ = record.level;
    long long announced = 0;
    for (const auto& entry : *changes_) {
        // Named copies, not a structured binding: lambdas below capture them, which older
        // compilers (the page's among them) refuse for bindings.
        const int change = entry.amount;
        const long long after = entry.after;
        announced += change;
        if (change < 0) {
            const auto match = std::find(purchases.begin(), purchases.end(), -change);
            if (match != purchases.end()) {
                purchases.erase(match);
                spent_ -= change;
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
            prizes_ += change;
            continue;
        }
        const auto payment = std::find_if(expected_.begin(), expected_.end(),
                                          [&](const Payment& p) { return p.amount == change; });
        if (payment != expected_.end()) {
            expected_.erase(payment);
            paid_ += change;
            continue;
        }
        // Money stops at the record's largest amount: a payment that reaches it adds only what
        // fits.
        if (after == std::numeric_limits<int>::max()) {
            const auto capped = std::find_if(expected_.begin(), expected_.end(),
                                             [&](const Payment& p) { return p.amount >= change; });
            if (capped != expected_.end()) {
                paid_ += change;
                lostToTheCap_ += capped->amount - change;
                expected_.erase(capped);
                continue;
            }
        }
        const auto cheat = std::find(cheatsExpected_.begin(), cheatsExpected_.end(), change);
        if (cheat != cheatsExpected_.end()) {
            cheatsExpected_.erase(cheat);
            cheats_ += change;
            continue;
        }
        Unexplain(change, "money given without a payment", now);
    }
    changes_->clear();
    for (const long long price : purchases)
        Unexplain(price, "a purchase of " + std::to_string(price) + " that took no money", now);

    const long long money = record.money;
    if (money - money_ != announced)
        Unexplain(money - money_ - announced, "money changed without a signal", now);
    money_ = money;

    while (!expected_.empty() && now - expected_.front().since > kLongestFlight) {
        Unexplain(expected_.front().amount, "a payment whose coins never arrived", now);
        expected_.pop_front();
    }
}

void Ledger::Unexplain(long long amount, const std::string& what, double now) {
    unexplained_ += std::llabs(amount);
    if (problems_.size() < kProblemsKept)
        problems_.push_back(what + " (" + std::to_string(amount) + ")" + At(now));
}

}  // namespace rr::autoplay
