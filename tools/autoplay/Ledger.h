#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rr::game {
class GameController;
class ProgressionData;
}  // namespace rr::game

namespace rr::autoplay {

/// The money ledger: every change of the player's money must be a dress's payment, a purchase,
/// a won level's prize or a cheat. It hears each change the game controller announces, and at the
/// end of every frame matches them against what it saw happen: dresses that paid, purchases the
/// record counted (items, rope steps, upgrade tiers). Whatever matches nothing is unexplained.
class Ledger {
public:
    /// The prices of each upgrade's tiers, by its key in the player record.
    using UpgradePrices = std::map<std::string, std::vector<int>>;

    /// Follows the money of this game controller from its balance now.
    Ledger(game::GameController& game, const game::ProgressionData& tables,
           UpgradePrices upgradePrices = {});

    /// A dress paid this much at the end of the rope; its coins bring it a moment later.
    void ExpectPayment(long long amount, double now);
    /// A cheat added this much on purpose.
    void ExpectCheat(long long amount);
    /// Matches this frame's changes of money against what happened in it.
    void AfterFrame(double now);

    long long Paid() const { return _paid; }
    long long Spent() const { return _spent; }
    long long Cheats() const { return _cheats; }
    /// What the won levels paid as their prizes.
    long long Prizes() const { return _prizes; }
    /// What payments would have added beyond the largest amount of money a record holds.
    long long LostToTheCap() const { return _lostToTheCap; }
    /// Money that moved without a reason, counted both ways.
    long long Unexplained() const { return _unexplained; }
    /// Each unexplained change, and each payment whose coins never came, described.
    const std::vector<std::string>& Problems() const { return _problems; }
    /// Payments on their way to the money counter.
    std::size_t InFlight() const { return _expected.size(); }

private:
    struct Payment {
        long long amount;
        double since;
    };
    struct Change {
        int amount;
        long long after;
    };
    void Unexplain(long long amount, const std::string& what, double now);

    game::GameController& _game;
    const game::ProgressionData& _tables;
    // Filled by the money signal's listener, which may outlive the ledger.
    std::shared_ptr<std::vector<Change>> _changes = std::make_shared<std::vector<Change>>();
    long long _money;
    int _itemIndex;
    int _lengthIndex;
    int _level;
    UpgradePrices _upgradePrices;
    std::map<std::string, int> _upgradeTiers;
    std::deque<Payment> _expected;
    std::vector<long long> _cheatsExpected;
    long long _paid = 0;
    long long _spent = 0;
    long long _cheats = 0;
    long long _prizes = 0;
    long long _lostToTheCap = 0;
    long long _unexplained = 0;
    std::vector<std::string> _problems;
};

}  // namespace rr::autoplay
