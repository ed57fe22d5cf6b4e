#include "tools/autoplay/Bot.h"

#include <algorithm>
#include <cmath>

#include "game/rope/DressController.h"
#include "game/scenes/ItemLayout.h"
#include "tools/autoplay/Finger.h"
#include "tools/autoplay/RoutePlanner.h"

namespace rr::autoplay {
namespace {

// How fast the finger moves: an item flicked across the board, the anchor drawn round pins.
constexpr float kItemDragSpeed = 6.0f;
constexpr float kAnchorDragSpeed = 3.0f;
// The anchor is held on its target a moment before it is let go, so the rope takes in its slack.
constexpr int kAnchorHoldFrames = 25;
// The dresses stay fast a while after the last touch; a player taps again a little before it
// ends (and up to half a second later still, Tap's own pause).
constexpr double kTapEvery = game::DressController::kSpeedUpSeconds - 0.8;
// A better way must beat the laid one by this share to be worth halting the dresses for: every
// new lay risks a rope caught on a pin.
constexpr double kRelayGain = 1.5;
// An item is moved into the rope's way when a dress would be worth this much more for it.
constexpr double kArrangeGain = 1.1;
// After this many lays in a row that left the anchor loose, the bot settles for a straight rope.
constexpr int kTriesBeforeStraight = 2;
// The fade to the next level and back, with its load.
constexpr double kLevelChangeSeconds = 2.5;

// A level that asks for money is saved for, buying nothing, once the money earned over the
// last stretch says the bot will hold it within the horizon.
constexpr double kIncomeStretch = 60.0;
constexpr double kSaveHorizon = 180.0;

std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

bool AllResting(const View& view) {
    return std::all_of(view.items.begin(), view.items.end(),
                       [](const ItemView& item) { return item.resting; });
}

}  // namespace

Bot::Bot(const Def& def) : _random(def.seed), _buyUpgrades(def.buyUpgrades) {}

float Bot::Chance() {
    return static_cast<float>(SplitMix(_random) >> 40) / static_cast<float>(1ull << 24);
}

// A person's moment between two moves.
double Bot::Pause() {
    return 0.25 + 0.25 * Chance();
}

void Bot::Think(const View& view, double now, Finger& finger) {
    if (view.ready)
        WatchIncome(view, now);
    if (!view.ready || finger.Busy() || now < _resumeAt || !AllResting(view))
        return;
    if (!_restPlace)
        _restPlace = view.anchor;
    if (_last != Move::None) {
        Review(view);
        _last = Move::None;
    }

    if (view.won) {
        // The win screen: on to the next level, which takes its prize along.
        finger.Tap(view.continueButton.Center());
        ++_stats.levelChanges;
        _stats.levelsWonAt.push_back(now);
        _last = Move::Continue;
        // The screen fades out and in on the next level, which puts the rope back at rest: no
        // move before it is there.
        _resumeAt = now + kLevelChangeSeconds;
        return;
    } else if (!view.menuClosed) {
        // Nothing else while the menu covers the shop and the board; a sliding one is awaited.
        if (!view.menuOpen || !UseMenu(view, finger))
            return;
    } else if (!view.anchorAttached && Lay(view, finger)) {
        _last = Move::Lay;
    } else if (Merge(view, finger)) {
        _last = Move::Merge;
    } else if (Buy(view, finger)) {
        // Buy sets what it bought.
    } else if (view.anchorAttached && Arrange(view, finger)) {
        _last = Move::Arrange;
    } else if (view.anchorAttached && Relay(view, finger)) {
        _last = Move::Lay;
    } else if (view.anchorAttached && Tap(view, now, finger)) {
        _last = Move::Tap;
        return;  // a tap is no move to pause after
    } else {
        return;
    }
    _resumeAt = now + Pause();
}

bool Bot::Lay(const View& view, Finger& finger) {
    // After lays that left the anchor loose, a straight rope: it always reaches the target.
    const int pins = _failedInRow >= kTriesBeforeStraight ? 0 : RoutePlanner::kMaxPins;
    std::optional<Route> route = RoutePlanner::Best(view, *_restPlace, pins);
    if (!route)
        return false;
    // Pressed where it shows: the anchor jumps to the finger and follows it from there.
    const auto press = SceneView::PressPoint(view.anchorCollider, view.anchor, view.anchorRadius);
    if (!press)
        return Uncover(view, finger);
    route->drag.front() = *press;
    finger.Drag(route->drag, kAnchorDragSpeed, kAnchorHoldFrames, &SceneView::ScreenOf);
    _laid = std::move(route);
    _laidFor = BoardKey(view);
    ++_stats.lays;
    return true;
}

bool Bot::Uncover(const View& view, Finger& finger) {
    // An item stands in front of the anchor: it goes to an empty slot, if there is one.
    ++_stats.anchorHidden;
    const auto empty = std::find(view.slotTaken.begin(), view.slotTaken.end(), false);
    if (empty == view.slotTaken.end())
        return false;
    for (const ItemView& item : view.items) {
        const Vec3 apart = glm::abs(item.position - view.anchor);
        if (apart.x > item.halfSize || apart.y > item.halfSize)
            continue;
        const auto press = SceneView::PressPoint(item.collider, item.position, item.halfSize);
        if (!press)
            return false;
        const Vec3 slot = view.slots[static_cast<std::size_t>(empty - view.slotTaken.begin())];
        finger.Drag({*press, slot + (*press - item.position)}, kItemDragSpeed, 0,
                    &SceneView::ScreenOf);
        return true;
    }
    return false;
}

bool Bot::Relay(const View& view, Finger& finger) {
    const std::string key = BoardKey(view);
    if (key == _laidFor)
        return false;
    const std::optional<Route> best = RoutePlanner::Best(view, *_restPlace);
    const Route now = RoutePlanner::Current(view);
    _laidFor = key;
    if (!best || static_cast<double>(best->price) <= kRelayGain * static_cast<double>(now.price))
        return false;
    // The rope already runs round the same pins: laying it again gains nothing.
    if (_laid && _laid->pins == best->pins)
        return false;
    if (!Lay(view, finger))
        return false;
    ++_stats.relays;
    return true;
}

bool Bot::Arrange(const View& view, Finger& finger) {
    const std::string key = BoardKey(view);
    if (key == _arrangedFor)
        return false;
    _arrangedFor = key;
    // What a dress is worth along the rope as it lies, were item `moved` in slot `slot` (and the
    // item there, if any, in its place).
    std::vector<Vec2> line;
    for (const Vec3 particle : view.rope)
        line.push_back({particle.x, particle.y});
    const auto worth = [&view, &line](int moved, int slot) {
        View after = view;
        for (ItemView& item : after.items) {
            if (item.slot == slot)
                item.position = view.items[moved].position;
        }
        after.items[moved].position = view.slots[static_cast<std::size_t>(slot)];
        return RoutePlanner::PriceAlong(after, RoutePlanner::ItemsOn(after, line));
    };
    const long long now = RoutePlanner::Current(view).price;
    long long best = now;
    std::optional<std::pair<int, int>> move;
    for (int i = 0; i < static_cast<int>(view.items.size()); ++i) {
        for (int slot = 0; slot < static_cast<int>(view.slots.size()); ++slot) {
            if (slot == view.items[i].slot)
                continue;
            // An equal item there would merge: Merge's call.
            const auto there =
                std::find_if(view.items.begin(), view.items.end(),
                             [slot](const ItemView& item) { return item.slot == slot; });
            if (there != view.items.end() && there->type == view.items[i].type &&
                there->rank == view.items[i].rank)
                continue;
            if (const long long price = worth(i, slot); price > best) {
                best = price;
                move = {i, slot};
            }
        }
    }
    if (!move || static_cast<double>(best) < kArrangeGain * static_cast<double>(now))
        return false;
    const ItemView& item = view.items[move->first];
    const auto press = SceneView::PressPoint(item.collider, item.position, item.halfSize);
    if (!press)
        return false;
    const Vec3 slot = view.slots[static_cast<std::size_t>(move->second)];
    finger.Drag({*press, slot + (*press - item.position)}, kItemDragSpeed, 0, &SceneView::ScreenOf);
    ++_stats.arranges;
    return true;
}

bool Bot::Merge(const View& view, Finger& finger) {
    // The lowest pair first: it frees a slot soonest and may make the next pair.
    std::optional<std::pair<int, int>> pair;
    for (int a = 0; a < static_cast<int>(view.items.size()); ++a) {
        for (int b = a + 1; b < static_cast<int>(view.items.size()); ++b) {
            const ItemView& x = view.items[a];
            const ItemView& y = view.items[b];
            if (x.type != y.type || x.rank != y.rank)
                continue;
            if (!pair || x.rank < view.items[pair->first].rank)
                pair = {a, b};
        }
    }
    if (!pair)
        return false;
    // The item the rope runs through stays, so the rope keeps its value.
    auto [moved, kept] = *pair;
    const Route now = RoutePlanner::Current(view);
    if (std::find(now.items.begin(), now.items.end(), moved) != now.items.end())
        std::swap(moved, kept);
    // Pressed where it shows; it keeps its offset from the finger, so the finger ends that far
    // from the other item's centre.
    const ItemView& item = view.items[moved];
    const auto press = SceneView::PressPoint(item.collider, item.position, item.halfSize);
    if (!press)
        return false;
    const Vec3 offset = *press - item.position;
    finger.Drag({*press, view.items[kept].position + offset}, kItemDragSpeed, 0,
                &SceneView::ScreenOf);
    ++_stats.merges;
    return true;
}

void Bot::WatchIncome(const View& view, double now) {
    // A level's prize comes with the level's change: no income of the rope's.
    if (_watchedSince >= 0.0 && view.money > _lastMoney && view.level == _lastLevel) {
        _earned.emplace_back(now, view.money - _lastMoney);
        _earnedSum += view.money - _lastMoney;
    }
    if (_watchedSince < 0.0)
        _watchedSince = now;
    _lastMoney = view.money;
    _lastLevel = view.level;
    while (!_earned.empty() && _earned.front().first < now - kIncomeStretch) {
        _earnedSum -= _earned.front().second;
        _earned.pop_front();
    }
    const double watched = std::clamp(now - _watchedSince, 1.0, kIncomeStretch);
    _incomePerSecond = static_cast<double>(_earnedSum) / watched;
}

bool Bot::SavingForGoal(const View& view) const {
    if (view.goalKind != game::LevelGoal::Kind::Money || view.money >= view.goalTarget)
        return false;
    return view.money + _incomePerSecond * kSaveHorizon >= view.goalTarget;
}

Bot::Purchase Bot::Cheapest(const View& view) const {
    Purchase best;
    if (SavingForGoal(view))
        return best;
    const auto consider = [&best](Move move, int price, const UpgradeCardView* card = nullptr) {
        if (best.move == Move::None || price < best.price)
            best = {move, price, card};
    };
    if (view.EmptySlotCount() > 0 && view.money >= view.itemPrice)
        consider(Move::BuyItem, view.itemPrice);
    if (!view.lengthAtMax && view.money >= view.lengthPrice)
        consider(Move::BuyLength, view.lengthPrice);
    if (_buyUpgrades) {
        for (const UpgradeCardView& card : view.upgradeCards) {
            if (card.available)
                consider(Move::BuyUpgrade, card.price, &card);
        }
    }
    return best;
}

bool Bot::Buy(const View& view, Finger& finger) {
    const Purchase purchase = Cheapest(view);
    switch (purchase.move) {
        case Move::BuyItem:
            finger.Tap(view.buyButton.Center());
            ++_stats.itemsBought;
            break;
        case Move::BuyLength:
            finger.Tap(view.lengthButton.Center());
            ++_stats.lengthsBought;
            break;
        case Move::BuyUpgrade:
            // The menu first; the next look buys in it.
            finger.Tap(view.upgradesButton.Center());
            _last = Move::Menu;
            return true;
        default:
            return false;
    }
    _last = purchase.move;
    return true;
}

bool Bot::UseMenu(const View& view, Finger& finger) {
    const Purchase purchase = Cheapest(view);
    if (purchase.move == Move::BuyUpgrade) {
        finger.Tap(purchase.card->buyButton.Center());
        ++_stats.upgradesBought;
        _last = Move::BuyUpgrade;
    } else {
        finger.Tap(view.menuCloseButton.Center());
        _last = Move::Menu;
    }
    return true;
}

bool Bot::Tap(const View& view, double now, Finger& finger) {
    if (now < _nextTap || view.slots.empty())
        return false;
    // Somewhere on the row below the slots, an item's side below the bottom row's centres (so
    // half an item clear of its items), that no item, anchor or button covers.
    float bottomRow = view.slots.front().y;
    for (const Vec3& slot : view.slots)
        bottomRow = std::min(bottomRow, slot.y);
    const float tapRowY = bottomRow - game::kItemSize;
    std::vector<Vec2> spots;
    for (float x = -1.5f; x <= 0.51f; x += 0.5f) {
        const Vec3 spot{x, tapRowY, view.anchor.z};
        if (glm::distance(spot, view.anchor) < view.anchorRadius + 0.3f)
            continue;
        const Vec2 screen = SceneView::ScreenOf(spot);
        if (view.buyButton.Contains(screen) || view.lengthButton.Contains(screen))
            continue;
        spots.push_back(screen);
    }
    if (spots.empty())
        return false;
    const auto pick = std::min(spots.size() - 1, static_cast<std::size_t>(Chance() * spots.size()));
    finger.Tap(spots[pick]);
    ++_stats.taps;
    _nextTap = now + kTapEvery + 0.5 * Chance();
    return true;
}

void Bot::Review(const View& view) {
    if (_last != Move::Lay)
        return;
    if (view.anchorAttached) {
        _failedInRow = 0;
    } else {
        ++_stats.failedLays;
        ++_failedInRow;
    }
}

std::string Bot::BoardKey(const View& view) {
    std::string key = std::to_string(view.ropeMaxLength);
    for (const ItemView& item : view.items) {
        key += ' ' + std::to_string(static_cast<int>(item.type)) + ':' + std::to_string(item.rank) +
               '@' + std::to_string(item.slot);
    }
    return key;
}

}  // namespace rr::autoplay
