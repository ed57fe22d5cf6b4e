/*
 * Turns scene views and dress payments into a row per game minute and a list of timed events.
 * Observe compares each ready view with the one kept from the look before and logs what rose,
 * while payments add up in running totals until the minute closes. Waits and minutes both derive
 * from the times passed in, so these must never run backwards. The finished rows and events are
 * then written as tables or ranked by wait.
 */
#include "tools/autoplay/BalanceLog.h"

#include <algorithm>
#include <fstream>

namespace rr::autoplay {
namespace {

const char* TypeName(game::ItemType type) {
    return type == game::ItemType::Adder ? "adder" : "multiplier";
}

// The board's items as "A3 A1 M2", highest rank first within each type.
std::string Ranks(const View& view) {
    std::vector<std::pair<int, int>> ranks;
    // Ranks go in negated so that a plain ascending sort puts the highest first: 1 and 3 become -1
    // and -3, and -3 sorts ahead. Printing negates them back.
    for (const ItemView& item : view.items)
        ranks.emplace_back(static_cast<int>(item.type), -item.rank);
    std::sort(ranks.begin(), ranks.end());
    std::string text;
    for (const auto& [type, rank] : ranks) {
        text +=
            (text.empty() ? "" : " ") + std::string(type == 0 ? "A" : "M") + std::to_string(-rank);
    }
    return text;
}

}  // namespace

void BalanceLog::Observe(const View& view, double now) {
    if (!view.ready)
        return;
    // The first ready view only sets the baseline, so what is already owned then is not logged as
    // bought.
    if (_last) {
        if (view.itemsBought > _last->itemsBought)
            Purchase(now, "item " + std::to_string(view.itemsBought), _last->itemPrice);
        if (view.ropeLengthIndex > _last->ropeLengthIndex) {
            Purchase(now, "rope step " + std::to_string(view.ropeLengthIndex), _last->lengthPrice);
            Add(now, "rope", "length " + std::to_string(view.ropeMaxLength), view.ropeLengthIndex);
        }
        for (const auto& [name, tier] : view.upgradeTiers) {
            const auto before = _last->upgradeTiers.find(name);
            if (before == _last->upgradeTiers.end() || tier <= before->second)
                continue;
            const auto prices = _upgradePrices.find(name);
            // The tier indexes the price list, so it must lie below its size. An upgrade with no
            // list, or a tier past its end, is logged at price 0.
            const bool priced =
                prices != _upgradePrices.end() && tier < static_cast<int>(prices->second.size());
            Purchase(now, "upgrade " + name + " " + std::to_string(tier),
                     priced ? prices->second[static_cast<std::size_t>(tier)] : 0);
        }
        if (view.level != _last->level)
            Add(now, "level", "level " + std::to_string(view.level), view.level);
    }
    // The first moment each rope step could be paid for, whether or not it was bought then.
    if (!view.lengthAtMax && view.money >= view.lengthPrice &&
        _ropeAffordable <= view.ropeLengthIndex) {
        // Holds back repeats: at index 2 this becomes 3, and the test above fails until the index
        // itself reaches 3.
        _ropeAffordable = view.ropeLengthIndex + 1;
        Add(now, "affordable", "rope step " + std::to_string(_ropeAffordable), view.lengthPrice);
    }
    for (const ItemView& item : view.items) {
        // emplace inserts only a new key, so the first time stays and the event is logged once per
        // type and rank.
        const auto key = std::make_pair(static_cast<int>(item.type), item.rank);
        if (_rankReached.emplace(key, now).second)
            Add(now, "rank", std::string(TypeName(item.type)) + " " + std::to_string(item.rank),
                item.rank);
    }
    // A frame's worth short of the minute counts: the last look of a run falls just before it.
    while (now + 0.05 >= 60.0 * static_cast<double>(_minutes.size() + 1))
        CloseMinute(view);
    // Replaced last, since the comparisons above need the previous look.
    _last = view;
}

// Autoplay reports a frame's payments before it calls Observe, so they count towards a minute
// closed in that same frame.
void BalanceLog::Payment(long long amount, double now) {
    _income += amount;
    ++_paid;
    _paidMax = std::max(_paidMax, amount);
    Add(now, "payment", "dress", amount);
}

void BalanceLog::Purchase(double at, std::string what, long long price) {
    // The first purchase waits from second 0; two found in one look share a time, so the second
    // shows a wait of 0.
    _events.push_back({at, "purchase", std::move(what), price, at - _lastPurchase});
    _lastPurchase = at;
}

void BalanceLog::Add(double at, std::string kind, std::string what, long long amount) {
    _events.push_back({at, std::move(kind), std::move(what), amount, 0.0});
}

// If one look closes several minutes, the first row takes the whole income and the later ones show
// 0.
void BalanceLog::CloseMinute(const View& view) {
    Minute row;
    row.minute = static_cast<int>(_minutes.size()) + 1;
    row.money = view.money;
    row.income = _income;
    row.paid = _paid;
    row.paidMax = _paidMax;
    row.items = static_cast<int>(view.items.size());
    for (const ItemView& item : view.items) {
        int& top = item.type == game::ItemType::Adder ? row.topAdder : row.topMultiplier;
        top = std::max(top, item.rank);
    }
    row.ranks = Ranks(view);
    row.ropeStep = view.ropeLengthIndex;
    row.ropeLength = view.ropeMaxLength;
    row.level = view.level;
    row.itemsBought = view.itemsBought;
    for (const auto& entry : view.upgradeTiers)
        row.upgradeTiers += entry.second;
    _minutes.push_back(row);
    _income = 0;
    _paid = 0;
    _paidMax = 0;
}

std::vector<std::pair<double, std::string>> BalanceLog::LongestWaits(std::size_t count) const {
    std::vector<std::pair<double, std::string>> waits;
    for (const Event& event : _events) {
        if (event.kind == "purchase")
            waits.emplace_back(event.waited, event.what);
    }
    // Stable, so equal waits stay in the order bought.
    std::stable_sort(waits.begin(), waits.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    if (waits.size() > count)
        waits.resize(count);
    return waits;
}

void BalanceLog::Write(const std::filesystem::path& folder) const {
    std::filesystem::create_directories(folder);
    std::ofstream minutes(folder / "minutes.csv");
    minutes
        << "minute,money,income,dresses_paid,dress_price_max,items,top_adder_rank,"
           "top_multiplier_rank,ranks,rope_step,rope_max_length,level,items_bought,upgrade_tiers\n";
    // Values go out unquoted and must follow the header's column order.
    for (const Minute& m : _minutes) {
        minutes << m.minute << ',' << m.money << ',' << m.income << ',' << m.paid << ','
                << m.paidMax << ',' << m.items << ',' << m.topAdder << ',' << m.topMultiplier << ','
                << m.ranks << ',' << m.ropeStep << ',' << m.ropeLength << ',' << m.level << ','
                << m.itemsBought << ',' << m.upgradeTiers << '\n';
    }
    std::ofstream events(folder / "events.csv");
    events << "seconds,kind,what,amount,waited_seconds\n";
    for (const Event& e : _events) {
        events << e.at << ',' << e.kind << ',' << e.what << ',' << e.amount << ',' << e.waited
               << '\n';
    }
}

}  // namespace rr::autoplay
