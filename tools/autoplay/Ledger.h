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

    long long Paid() const { return paid_; }
    long long Spent() const { return spent_; }
    long long Cheats() const { return cheats_; }
    /// What the won levels paid as their prizes.
    long long Prizes() const { return prizes_; }
    /// What payments would have added beyond the largest amount of money a record holds.
    long long LostToTheCap() const { return lostToTheCap_; }
    /// Money that moved without a reason, counted both ways.
    long long Unexplained() const { return unexplained_; }
    /// Each unexplained change, and each payment whose coins never came, described.
    const std::vector<std::string>& Problems() const { return problems_; }
    /// Payments on their way to the money counter.
    std::size_t InFlight() const { return expected_.size(); }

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

    game::GameController& game_;
    const game::ProgressionData& tables_;
    // Filled by the money signal's listener, which may outlive the ledger.
    std::shared_ptr<std::vector<Change>> changes_ = std::make_shared<std::vector<Change>>();
    long long money_;
    int itemIndex_;
    int lengthIndex_;
    int level_;
    UpgradePrices upgradePrices_;
    std::map<std::string, int> upgradeTiers_;
    std::deque<Payment> expected_;
    std::vector<long long> cheatsExpected_;
    long long paid_ = 0;
    long long spent_ = 0;
    long long cheats_ = 0;
    long long prizes_ = 0;
    long long lostToTheCap_ = 0;
    long long unexplained_ = 0;
    std::vector<std::string> problems_;
};

}  // namespace rr::autoplay
