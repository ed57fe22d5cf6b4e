#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "tools/autoplay/RoutePlanner.h"
#include "tools/autoplay/SceneView.h"

namespace rr::autoplay {

class Finger;

/// The player: looks at what the scene shows and, whenever its finger is free, makes its next
/// move with it. In order of need: lay the rope onto its target, merge two equal items, buy
/// the cheapest of the next item, the next rope step and the upgrades' next tiers (through the
/// upgrade menu, closed again after; none while it saves for a money goal it will soon reach),
/// move an item into the rope's way, lay the rope again when the board offers a better way,
/// and tap to speed the dresses up. When a level is won it goes on to the next one through the
/// win screen's continue button. The same seed makes the same moves.
class Bot {
public:
    /// What the bot has done so far.
    struct Stats {
        int itemsBought = 0;
        int lengthsBought = 0;
        int upgradesBought = 0;
        int merges = 0;
        int lays = 0;
        /// Of those, lays of an attached rope again along a better route.
        int relays = 0;
        /// Items moved into the rope's way (or swapped) for a dearer dress.
        int arranges = 0;
        /// Lays after which the anchor was not attached.
        int failedLays = 0;
        /// Times the anchor could not be pressed: an item stood in front of it.
        int anchorHidden = 0;
        int taps = 0;
        int levelChanges = 0;
        /// Game seconds at which each level was won (its win screen seen).
        std::vector<double> levelsWonAt;
    };

    struct Def {
        std::uint64_t seed = 1;
        /// Whether it buys upgrades at all (without, to see what they are worth).
        bool buyUpgrades = true;
    };

    explicit Bot(const Def& def);

    /// Looks at the scene and, when the finger is free, starts the next move.
    void Think(const View& view, double gameSeconds, Finger& finger);

    const Stats& stats() const { return _stats; }
    /// The route the rope was last laid along (none before the first lay).
    const std::optional<Route>& LaidRoute() const { return _laid; }

private:
    enum class Move {
        None,
        Lay,
        Merge,
        Arrange,
        BuyItem,
        BuyLength,
        BuyUpgrade,
        Menu,
        Tap,
        Continue
    };
    /// What the money buys first: the cheapest of what it can buy now.
    struct Purchase {
        Move move = Move::None;
        int price = 0;
        /// The card, for an upgrade.
        const UpgradeCardView* card = nullptr;
    };

    bool Lay(const View& view, Finger& finger);
    bool Merge(const View& view, Finger& finger);
    Purchase Cheapest(const View& view) const;
    bool Buy(const View& view, Finger& finger);
    /// In the open menu: buys the next upgrade if it is the cheapest purchase, else closes it.
    bool UseMenu(const View& view, Finger& finger);
    /// Moves an item into the rope's way, or swaps two, when a dress would be worth more for it.
    bool Arrange(const View& view, Finger& finger);
    bool Relay(const View& view, Finger& finger);
    bool Uncover(const View& view, Finger& finger);
    bool Tap(const View& view, double now, Finger& finger);
    /// Reads what the last move did, now that the scene has settled after it.
    void Review(const View& view);
    /// Whether the level asks for money the bot will soon hold if it buys nothing meanwhile.
    bool SavingForGoal(const View& view) const;
    /// Counts the money earned (every rise of the counter) over the last stretch of play.
    void WatchIncome(const View& view, double now);
    /// What the planner looks at: the items, their slots and the rope's reach.
    static std::string BoardKey(const View& view);
    float Chance();
    double Pause();

    std::uint64_t _random;
    bool _buyUpgrades;
    Stats _stats;
    std::optional<Vec3> _restPlace;
    std::optional<Route> _laid;
    std::string _laidFor;
    std::string _arrangedFor;
    Move _last = Move::None;
    int _failedInRow = 0;
    double _resumeAt = 0.0;
    double _nextTap = 0.0;
    /// The money and level last seen, each rise of the money over the last stretch with its
    /// time, and the income they make.
    int _lastMoney = 0;
    int _lastLevel = 0;
    double _incomePerSecond = 0.0;
    std::deque<std::pair<double, long long>> _earned;
    long long _earnedSum = 0;
    double _watchedSince = -1.0;
};

}  // namespace rr::autoplay
