/*
 * Turns the upgrade content file into three typed ladders and refuses values out of range on the
 * way. Load reads the file and hands the JSON to Parse, which wraps it in a JsonField so that a
 * failure can name its place, then reads one ladder per upgrade type. Prices keys each ladder's
 * bare prices by the same type name that Parse looked it up with.
 */
#include "game/upgrades/UpgradeLadders.h"

#include <string>

#include "engine/content/Content.h"
#include "engine/content/JsonField.h"
#include "game/core/TypeName.h"
#include "game/upgrades/CoinValueUpgrade.h"
#include "game/upgrades/DressPriceUpgrade.h"
#include "game/upgrades/DressSpeedUpgrade.h"

namespace rr::game {
namespace {

// A pace or a payment factor outside these is a typing slip (0 would stop the line, 100 times
// the money breaks any economy).
constexpr float kMinFactor = 0.1f;
constexpr float kMaxFactor = 10.0f;

// The bounds themselves pass: 10 is accepted, 10.5 is refused.
float ReadFactor(const JsonField& field) {
    const float factor = field.Float();
    if (factor < kMinFactor || factor > kMaxFactor)
        field.Fail("expected a factor from 0.1 to 10");
    return factor;
}

int ReadStartingPrice(const JsonField& field) {
    const int price = field.Int();
    if (price < 0)
        field.Fail("expected a price of 0 or more");
    return price;
}

// The ladder of the upgrade U: its member in the file is U's name in the player record.
template <class U, class ReadValue>
auto ReadLadder(const JsonField& root, ReadValue readValue) {
    // The return type of readValue picks the tier type: ReadFactor gives UpgradeTier<float>,
    // ReadStartingPrice gives UpgradeTier<int>. It has to match the ladder that Parse assigns the
    // result to.
    return root[SimpleTypeName<U>()].Array(2, [&](const JsonField& tier) {
        const int price = tier["price"].Int();
        // A price of 0 passes, so a tier may be free. Nothing here asks prices to rise from tier
        // to tier.
        if (price < 0)
            tier["price"].Fail("expected a price of 0 or more");
        return UpgradeTier<decltype(readValue(tier))>{price, readValue(tier["value"])};
    });
}

template <class T>
std::vector<int> PricesOf(const std::vector<UpgradeTier<T>>& ladder) {
    std::vector<int> prices;
    for (const UpgradeTier<T>& tier : ladder)
        prices.push_back(tier.Price);
    return prices;
}

}  // namespace

UpgradeLadders UpgradeLadders::Load(std::string_view file) {
    return Parse(Content::ReadJson(file), file);
}

UpgradeLadders UpgradeLadders::Parse(const nlohmann::json& json, std::string_view file) {
    const JsonField root(std::string(file), json);
    UpgradeLadders ladders;
    ladders.dressSpeed = ReadLadder<DressSpeedUpgrade>(root, ReadFactor);
    ladders.dressPrice = ReadLadder<DressPriceUpgrade>(root, ReadStartingPrice);
    ladders.coinValue = ReadLadder<CoinValueUpgrade>(root, ReadFactor);
    return ladders;
}

std::map<std::string, std::vector<int>> UpgradeLadders::Prices() const {
    return {{SimpleTypeName<DressSpeedUpgrade>(), PricesOf(dressSpeed)},
            {SimpleTypeName<DressPriceUpgrade>(), PricesOf(dressPrice)},
            {SimpleTypeName<CoinValueUpgrade>(), PricesOf(coinValue)}};
}

}  // namespace rr::game
