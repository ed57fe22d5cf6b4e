#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/autoplay/SceneView.h"

namespace rr::autoplay {

/// The game's economy as it unfolds, for a designer: a row per game minute (money, income, the
/// board's ranks, the rope, the upgrade tiers, the dresses paid) and the moments that matter
/// (every purchase with the wait before it, the first item of each rank, each rope step, each
/// upgrade tier, each level). Read off the scene, not off the bot's intentions.
class BalanceLog {
public:
    /// Looks at the scene after a frame.
    void Observe(const View& view, double now);
    /// A dress paid this much at the end of the rope.
    void Payment(long long amount, double now);
    /// The price of each upgrade's tiers, by its key in the player record, for the purchases.
    void SetUpgradePrices(std::map<std::string, std::vector<int>> prices) {
        _upgradePrices = std::move(prices);
    }

    /// Writes minutes.csv and events.csv into `folder`.
    void Write(const std::filesystem::path& folder) const;

    /// The longest waits for a purchase, longest first: seconds and what was bought after.
    std::vector<std::pair<double, std::string>> LongestWaits(std::size_t count) const;
    /// Game seconds at which an item of this type and rank first stood on the board.
    const std::map<std::pair<int, int>, double>& RankReached() const { return _rankReached; }

private:
    struct Minute {
        int minute = 0;
        long long money = 0;
        long long income = 0;
        int paid = 0;
        long long paidMax = 0;
        int items = 0;
        int topAdder = 0;
        int topMultiplier = 0;
        std::string ranks;
        int ropeStep = 0;
        float ropeLength = 0.0f;
        int level = 0;
        int itemsBought = 0;
        int upgradeTiers = 0;
    };
    struct Event {
        double at = 0.0;
        std::string kind;
        std::string what;
        long long amount = 0;
        double waited = 0.0;
    };
    void Add(double at, std::string kind, std::string what, long long amount = 0);
    void Purchase(double at, std::string what, long long price);
    void CloseMinute(const View& view);

    std::vector<Minute> _minutes;
    std::vector<Event> _events;
    std::map<std::pair<int, int>, double> _rankReached;
    std::map<std::string, std::vector<int>> _upgradePrices;
    std::optional<View> _last;
    double _lastPurchase = 0.0;
    int _ropeAffordable = 0;
    long long _income = 0;
    int _paid = 0;
    long long _paidMax = 0;
};

}  // namespace rr::autoplay
