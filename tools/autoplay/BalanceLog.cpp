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
    if (last_) {
        if (view.itemsBought > last_->itemsBought)
            Purchase(now, "item " + std::to_string(view.itemsBought), last_->itemPrice);
        if (view.ropeLengthIndex > last_->ropeLengthIndex) {
            Purchase(now, "rope step " + std::to_string(view.ropeLengthIndex), last_->lengthPrice);
            Add(now, "rope", "length " + std::to_string(view.ropeMaxLength), view.ropeLengthIndex);
        }
        for (const auto& [name, tier] : view.upgradeTiers) {
            const auto before = last_->upgradeTiers.find(name);
            if (before == last_->upgradeTiers.end() || tier <= before->second)
                continue;
            const auto prices = upgradePrices_.find(name);
            const bool priced =
                prices != upgradePrices_.end() && tier < static_cast<int>(prices->second.size());
            Purchase(now, "upgrade " + name + " " + std::to_string(tier),
                     priced ? prices->second[static_cast<std::size_t>(tier)] : 0);
        }
        if (view.level != last_->level)
            Add(now, "level", "level " + std::to_string(view.level), view.level);
    }
    // The first moment each rope step could be paid for, whether or not it was bought then.
    if (!view.lengthAtMax && view.money >= view.lengthPrice &&
        ropeAffordable_ <= view.ropeLengthIndex) {
        ropeAffordable_ = view.ropeLengthIndex + 1;
        Add(now, "affordable", "rope step " + std::to_string(ropeAffordable_), view.lengthPrice);
    }
    for (const ItemView& item : view.items) {
        const auto key = std::make_pair(static_cast<int>(item.type), item.rank);
        if (rankReached_.emplace(key, now).second)
            Add(now, "rank", std::string(TypeName(item.type)) + " " + std::to_string(item.rank),
                item.rank);
    }
    // A frame's worth short of the minute counts: the last look of a run falls just before it.
    while (now + 0.05 >= 60.0 * static_cast<double>(minutes_.size() + 1))
        CloseMinute(view);
    last_ = view;
}

void BalanceLog::Payment(long long amount, double now) {
    income_ += amount;
    ++paid_;
    paidMax_ = std::max(paidMax_, amount);
    Add(now, "payment", "dress", amount);
}

void BalanceLog::Purchase(double at, std::string what, long long price) {
    events_.push_back({at, "purchase", std::move(what), price, at - lastPurchase_});
    lastPurchase_ = at;
}

void BalanceLog::Add(double at, std::string kind, std::string what, long long amount) {
    events_.push_back({at, std::move(kind), std::move(what), amount, 0.0});
}

void BalanceLog::CloseMinute(const View& view) {
    Minute row;
    row.minute = static_cast<int>(minutes_.size()) + 1;
    row.money = view.money;
    row.income = income_;
    row.paid = paid_;
    row.paidMax = paidMax_;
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
    minutes_.push_back(row);
    income_ = 0;
    paid_ = 0;
    paidMax_ = 0;
}

std::vector<std::pair<double, std::string>> BalanceLog::LongestWaits(std::size_t count) const {
    std::vector<std::pair<double, std::string>> waits;
    for (const Event& event : events_) {
        if (event.kind == "purchase")
            waits.emplace_back(event.waited, event.what);
    }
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
    for (const Minute& m : minutes_) {
        minutes << m.minute << ',' << m.money << ',' << m.income << ',' << m.paid << ','
                << m.paidMax << ',' << m.items << ',' << m.topAdder << ',' << m.topMultiplier << ','
                << m.ranks << ',' << m.ropeStep << ',' << m.ropeLength << ',' << m.level << ','
                << m.itemsBought << ',' << m.upgradeTiers << '\n';
    }
    std::ofstream events(folder / "events.csv");
    events << "seconds,kind,what,amount,waited_seconds\n";
    for (const Event& e : events_) {
        events << e.at << ',' << e.kind << ',' << e.what << ',' << e.amount << ',' << e.waited
               << '\n';
    }
}

}  // namespace rr::autoplay
