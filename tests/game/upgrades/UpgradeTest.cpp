/*
 * Tests the upgrades a player buys, from the saved tier to what the panel shows. The fixture sets
 * up a game, a level and an upgrade menu, and each test adds panels whose object carries both the
 * UI and one upgrade. Frames must run before a panel is read, since the upgrades start with them.
 * After that a press on the buy button changes the player's record, redraws the panels and is
 * announced by the upgrade controller. Tests compare these against each other and against tiers
 * written into the record beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/LevelController.h"
#include "game/core/LevelObject.h"
#include "game/economy/PurchaseTint.h"
#include "game/upgrades/CoinValueUpgrade.h"
#include "game/upgrades/DressPriceUpgrade.h"
#include "game/upgrades/DressSpeedUpgrade.h"
#include "game/upgrades/ExampleUpgrade.h"
#include "game/upgrades/Upgrade.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeUI.h"
#include "tests/support/SessionFixture.h"

namespace rr::game {
namespace {

// Upgrades with ladders of the prices given; their values are the tier numbers.
std::vector<UpgradeTier<int>> Ladder(const std::vector<int>& prices) {
    std::vector<UpgradeTier<int>> tiers;
    for (int price : prices)
        tiers.push_back({price, static_cast<int>(tiers.size())});
    return tiers;
}
class SpeedUpgrade : public Upgrade<int> {
public:
    // The tag carries the concrete type to the base constructor, whose template argument can only
    // be deduced, not written out. Tests find this upgrade's saved tier under the key
    // "SpeedUpgrade".
    explicit SpeedUpgrade(std::vector<int> prices) : Upgrade(std::type_identity<SpeedUpgrade>{}) {
        Tiers = Ladder(prices);
    }
};
class IncomeUpgrade : public Upgrade<int> {
public:
    explicit IncomeUpgrade(std::vector<int> prices) : Upgrade(std::type_identity<IncomeUpgrade>{}) {
        Tiers = Ladder(prices);
    }
};

// An upgrade that says what its tiers give and notes each value it puts to work.
class WorkingUpgrade : public Upgrade<int> {
public:
    explicit WorkingUpgrade(std::vector<int> prices)
        : Upgrade(std::type_identity<WorkingUpgrade>{}) {
        Tiers = Ladder(prices);
    }
    std::string Effect(const int& value) const override { return "tier " + std::to_string(value); }
    std::vector<int> applied;

protected:
    // Keeps the whole history rather than the last value, so a repeated or missing application
    // shows up in the list.
    void Apply() override { applied.push_back(CurrentTier().Value); }
};

// What one upgrade panel shows.
struct Panel {
    // Must be set before any other member is used. Nothing is cached: each call reads the live UI,
    // so a const Panel still shows what later frames and presses changed.
    UpgradeUI* ui = nullptr;
    std::string Buy() const { return ui->BuyText()->text; }
    std::string Price() const { return ui->MoneyText()->text; }
    std::string Effect() const { return ui->EffectText()->text; }
    float Fill() const { return ui->FillBar()->FillAmount(); }
    bool Interactable() const { return ui->BuyButton()->interactable; }
    void Press() const { ui->BuyButton()->Click(); }
    // The anchored x of every tier mark on the bar.
    std::vector<float> Marks() const {
        std::vector<float> xs;
        for (const Transform* child : ui->FillBar()->transform().Children()) {
            // The fixture's own inactive brace is a child of the bar too, but it marks no tier.
            if (child != &ui->Brace()->transform())
                xs.push_back(
                    child->gameObject().GetComponent<RectTransform>()->AnchoredPosition().x);
        }
        return xs;
    }
};

class UpgradeTest : public test::SessionTest {
protected:
    UpgradeTest() {
        // The name must match the levelObject of the test level below, which is how the level
        // controller finds something to load.
        engine.templates().Register(
            Template{"Level_A", [](GameObject& root) { root.AddComponent<LevelObject>(); }});
        canvas.AddComponent<Canvas>();
        game = &Spawn<GameController>("game", [](GameController& g) { g.autoStart = false; });
        Spawn<LevelController>("levels", [](LevelController& l) {
            l.testLevel = LevelData{};
            l.testLevel->levelObject = "Level_A";
        });
        GameObject& menu = scene.CreateObject("Menu", &canvas);
        auto& menuRect = menu.AddComponent<RectTransform>();
        // The menu begins at its closed position, the same -800 as _closePosition, so the first
        // opening has the full 800 to travel.
        menuRect.SetAnchoredPosition({0.0f, -800.0f});
        upgrades = &Spawn<UpgradeController>("upgrades", [&](UpgradeController& u) {
            u._upgradeMenu = &menuRect;
            u._openPosition = 0.0f;
            u._closePosition = -800.0f;
            u._animationSpeed = 1000.0f;
        });
    }

    // A panel with a 300-pixel bar and an upgrade of type U with those prices.
    template <typename U, typename... Prices>
    Panel Add(Prices... prices) {
        // The panel's parts are all wired before the upgrade joins the same object. The prices may
        // be left out for an upgrade that brings its own ladder, as ExampleUpgrade does.
        Panel panel = MakePanel();
        panel.ui->gameObject().AddComponent<U>(prices...);
        return panel;
    }

    Panel MakePanel() {
        GameObject& object = scene.CreateObject("Panel", &canvas);
        object.AddComponent<RectTransform>();
        auto& ui = object.AddComponent<UpgradeUI>();
        const auto child = [&](const std::string& name, GameObject& parent) -> GameObject& {
            GameObject& c = scene.CreateObject(name, &parent);
            // The width of 300 matters for the bar: the expected mark positions are fractions of
            // it.
            c.AddComponent<RectTransform>().SetSizeDelta({300.0f, 20.0f});
            return c;
        };
        ui._buyText = &child("Buy Text", object).AddComponent<Text>();
        ui._moneyText = &child("Price Text", object).AddComponent<Text>();
        ui._effectText = &child("Effect Text", object).AddComponent<Text>();
        GameObject& buy = child("Buy Button", object);
        buy.AddComponent<Image>();
        ui._buyButton = &buy.AddComponent<Button>();
        GameObject& bar = child("Fill Bar", object);
        ui._fillBar = &bar.AddComponent<Image>();
        GameObject& brace = scene.CreateObject("Brace", &bar);
        auto& braceRect = brace.AddComponent<RectTransform>();
        // Anchored to the left edge, so a mark's anchored x is its distance from the start of the
        // bar.
        braceRect.SetAnchor({0.0f, 0.5f});
        braceRect.SetSizeDelta({4.0f, 30.0f});
        // The height of 6 and the sprite name are there to be recognised: a mark that has them
        // took them from this brace.
        braceRect.SetAnchoredPosition({0.0f, 6.0f});
        brace.AddComponent<Image>().sprite = "brace";
        brace.SetActive(false);
        ui._brace = &braceRect;
        return Panel{&ui};
    }

    // A reference to the live record, so tests can write a saved tier before adding a panel and
    // read a purchase right after a press.
    GameData& Record() { return game->GetGameData(); }

    // Initialised before the constructor body, which already hangs the menu under it.
    GameObject& canvas = scene.CreateObject("Canvas");
    GameController* game = nullptr;
    UpgradeController* upgrades = nullptr;
};

TEST_F(UpgradeTest, ANewPlayerStartsAtTierZeroAndSeesTheNextPrice) {
    const Panel panel = Add<SpeedUpgrade>(std::vector<int>{50, 100, 200});
    Frames(1);
    EXPECT_EQ(Record().UpgradeData.at("SpeedUpgrade"), 0);  // made on the first read
    // The price shown belongs to the tier to be reached: 100 for tier 1, not the 50 listed for
    // tier 0.
    EXPECT_EQ(panel.Price(), "$100");
    EXPECT_EQ(panel.Buy(), "NEED");
    EXPECT_EQ(panel.ui->BuyButton()->Graphic()->color, PurchaseTint(false));
    EXPECT_EQ(panel.Fill(), 0.0f);
    // Greyed, it still takes the press, which buys nothing (the scene's refusal says why).
    EXPECT_TRUE(panel.Interactable());
    panel.Press();
    EXPECT_EQ(Record().UpgradeData.at("SpeedUpgrade"), 0);

    // No frame runs between giving money and reading the label, so the panel has to follow the
    // money change itself.
    game->AddMoney(99);
    EXPECT_EQ(panel.Buy(), "NEED");
    game->AddMoney(1);  // exactly the price
    EXPECT_EQ(panel.Buy(), "BUY");
    EXPECT_TRUE(panel.Interactable());
    EXPECT_EQ(panel.ui->BuyButton()->Graphic()->color, PurchaseTint(true));
    panel.Press();
    EXPECT_EQ(Record().money, 0);
    EXPECT_EQ(Record().UpgradeData.at("SpeedUpgrade"), 1);
}

TEST_F(UpgradeTest, ClimbsTheLadderToMaxWithoutEverChargingTierZero) {
    // Tier 0 is priced far above the others, so charging it by mistake would be plain in the money
    // left.
    const Panel panel = Add<SpeedUpgrade>(std::vector<int>{1000, 10, 20, 30});
    Frames(1);
    game->AddMoney(100000);
    const struct {
        std::string price, buy;
        float fill;
        int money;
    } steps[] = {
        {"$10", "BUY", 0.0f, 100000},
        {"$20", "BUY", 1.0f / 3, 99990},
        {"$30", "BUY", 2.0f / 3, 99970},
        {"", "MAX", 1.0f, 99940},
    };
    // Each row is checked before its press. Four tiers make three steps, so the fill is the tier
    // over 3, and the fourth press falls on a panel already at the top.
    for (const auto& step : steps) {
        EXPECT_EQ(panel.Price(), step.price);
        EXPECT_EQ(panel.Buy(), step.buy);
        EXPECT_FLOAT_EQ(panel.Fill(), step.fill);
        EXPECT_EQ(Record().money, step.money);
        panel.Press();
    }
    // Only the top switches the button off; a price out of reach leaves it pressable.
    EXPECT_FALSE(panel.Interactable());
    EXPECT_EQ(Record().money, 99940);  // a press at the top buys nothing
    EXPECT_EQ(Record().UpgradeData.at("SpeedUpgrade"), 3);
}

TEST_F(UpgradeTest, TheNextTierIsSaidInWordsAndEachReachedTierIsPutToWork) {
    Record().UpgradeData["WorkingUpgrade"] = 1;  // a saved tier is at work from the start
    const Panel panel = Add<WorkingUpgrade>(std::vector<int>{0, 10, 20, 30});
    auto& upgrade = *panel.ui->gameObject().GetComponent<WorkingUpgrade>();
    std::vector<int> appliedWhenAnnounced;
    // Copies the list at the moment of the announcement, which shows whether the new tier had been
    // applied by then.
    upgrades->OnUpgrade.AddListener([&] { appliedWhenAnnounced = upgrade.applied; });
    Frames(3);  // the first frame, then the first level load
    EXPECT_EQ(upgrade.applied, (std::vector<int>{1, 1}));
    EXPECT_EQ(panel.Effect(), "tier 2");  // what the price buys
    // Exactly enough for the two tiers left, 20 + 30.
    game->AddMoney(50);
    panel.Press();
    EXPECT_EQ(appliedWhenAnnounced, (std::vector<int>{1, 1, 2}))
        << "at work before it is announced";
    EXPECT_EQ(panel.Effect(), "tier 3");
    panel.Press();
    EXPECT_EQ(panel.Buy(), "MAX");
    EXPECT_EQ(panel.Effect(), "tier 3");  // at the top, what the player has
    panel.Press();                        // buys nothing, applies nothing
    EXPECT_EQ(upgrade.applied, (std::vector<int>{1, 1, 2, 3}));
    game->RestartLevel();
    Frames(3);
    // The restart applies the tier already held, 3, without a purchase.
    EXPECT_EQ(upgrade.applied, (std::vector<int>{1, 1, 2, 3, 3})) << "again on a level load";
}

TEST_F(UpgradeTest, TheUpgradesThatChangePlaySayWhatTheyGiveInThePlayersWords) {
    // Effect works from the value passed in alone, so these upgrades need neither tiers nor a
    // scene.
    const DressSpeedUpgrade speed({});
    const DressPriceUpgrade price({});
    const CoinValueUpgrade coins({});
    // A factor is told as its distance from 1: 1.35 is 35 % more and 0.75 is 25 % slower, while
    // exactly 1 has wording of its own.
    const struct {
        std::string said, expected;
    } cases[] = {
        {speed.Effect(1.1f), "Dresses walk 10 % faster"},
        {speed.Effect(2.0f), "Dresses walk 100 % faster"},
        {speed.Effect(1.0f), "Dresses walk at their usual pace"},
        {speed.Effect(0.75f), "Dresses walk 25 % slower"},
        {price.Effect(5), "Dresses start at $5"},
        {price.Effect(1500), "Dresses start at $1.5K"},
        {coins.Effect(1.35f), "Coins pay 35 % more"},
        {coins.Effect(1.0f), "Coins pay a dress's price"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.said, c.expected);
}

TEST_F(UpgradeTest, MarksTheBoundariesBetweenTiersButNotTheEnds) {
    const Panel two = Add<SpeedUpgrade>(std::vector<int>{0, 1});
    const Panel three = Add<IncomeUpgrade>(std::vector<int>{0, 1, 2});
    const Panel four = Add<ExampleUpgrade>();
    Frames(1);
    EXPECT_TRUE(two.Marks().empty());
    // Tiers split the bar into one step fewer than their number, and only the inner boundaries are
    // marked: three tiers give 300 / 2 = 150, and five give 75, 150 and 225.
    EXPECT_EQ(three.Marks(), std::vector<float>{150.0f});
    const auto five = four.Marks();  // the example ladder has five tiers
    ASSERT_EQ(five.size(), 3u);
    EXPECT_FLOAT_EQ(five[0], 75.0f);
    EXPECT_FLOAT_EQ(five[2], 225.0f);
    // The brace was the bar's first child, so the last one is a mark. It must be active although
    // the brace it resembles is not.
    const Transform* mark = three.ui->FillBar()->transform().Children().back();
    EXPECT_TRUE(mark->gameObject().ActiveSelf());
    EXPECT_EQ(mark->gameObject().GetComponent<RectTransform>()->AnchoredPosition().y, 6.0f);
    EXPECT_EQ(mark->gameObject().GetComponent<Image>()->sprite, "brace");
}

TEST_F(UpgradeTest, ABuyRedrawsEveryPanelAndNamesTheUpgradeBought) {
    const Panel speed = Add<SpeedUpgrade>(std::vector<int>{0, 60});
    const Panel income = Add<IncomeUpgrade>(std::vector<int>{0, 50});
    std::vector<std::type_index> announced;
    Frames(1);
    // The event passes no arguments; the controller holds the type and object of the upgrade
    // concerned, and they are read while the listener runs.
    upgrades->OnUpgrade.AddListener([&] {
        announced.push_back(upgrades->UpgradeType());
        EXPECT_EQ(upgrades->UpgradeObject().Get(), &speed.ui->gameObject());
    });
    // Enough for either upgrade but not both: after the 60 is spent, the 40 left fall short of the
    // other panel's 50.
    game->AddMoney(100);
    EXPECT_EQ(income.Buy(), "BUY");
    speed.Press();
    EXPECT_EQ(income.Buy(), "NEED");  // 40 left
    EXPECT_EQ(announced, std::vector<std::type_index>{typeid(SpeedUpgrade)});
}

TEST_F(UpgradeTest, EveryLevelLoadAnnouncesEachUpgrade) {
    const Panel speed = Add<SpeedUpgrade>(std::vector<int>{0, 1});
    const Panel income = Add<IncomeUpgrade>(std::vector<int>{0, 1});
    std::vector<std::pair<std::type_index, GameObject*>> announced;
    upgrades->OnUpgradeInitialization.AddListener(
        [&] { announced.emplace_back(upgrades->UpgradeType(), upgrades->UpgradeObject().Get()); });
    Frames(3);
    ASSERT_EQ(announced.size(), 2u);
    // The announcements come in the order the panels were added.
    EXPECT_EQ(announced[0],
              std::make_pair(std::type_index(typeid(SpeedUpgrade)), &speed.ui->gameObject()));
    EXPECT_EQ(announced[1],
              std::make_pair(std::type_index(typeid(IncomeUpgrade)), &income.ui->gameObject()));
    game->RestartLevel();
    Frames(3);
    // Two upgrades announced on each of two loads.
    EXPECT_EQ(announced.size(), 4u);
}

TEST_F(UpgradeTest, ATierSavedBeyondTheLadderShowsTheTopAndKeepsTheRecord) {
    // Both tiers lie outside a ladder of three, whose valid tiers are 0 to 2, and must be in the
    // record before the upgrades start.
    Record().UpgradeData["SpeedUpgrade"] = 9;
    Record().UpgradeData["IncomeUpgrade"] = -3;
    const Panel speed = Add<SpeedUpgrade>(std::vector<int>{0, 10, 20});
    const Panel income = Add<IncomeUpgrade>(std::vector<int>{0, 10, 20});
    Frames(1);
    EXPECT_EQ(speed.Buy(), "MAX");
    EXPECT_EQ(speed.Fill(), 1.0f);
    EXPECT_EQ(Record().UpgradeData.at("SpeedUpgrade"), 9);
    // The -3 counts as tier 0, so the next price is that of tier 1.
    EXPECT_EQ(income.Price(), "$10");
    EXPECT_EQ(income.Fill(), 0.0f);
    EXPECT_EQ(log.Of(LogType::Warning).size(), 2u);
    game->AddMoney(10);
    income.Press();
    // The purchase climbs from the tier shown, 0, and not from the saved -3, which would have
    // given -2.
    EXPECT_EQ(Record().UpgradeData.at("IncomeUpgrade"), 1);
    EXPECT_EQ(Record().money, 0);
}

TEST_F(UpgradeTest, TheMenuSlidesAtItsSpeedAndTurnsBackFromWhereItIs) {
    RectTransform& menu = *upgrades->_upgradeMenu;
    Frames(1);
    upgrades->OpenUpgradeMenu();
    Frames(20);  // 0.4 s at 1000 a second
    // 20 frames of 0.02 s at 1000 a second cover 400 of the 800.
    EXPECT_NEAR(menu.AnchoredPosition().y, -400.0f, 1e-2f);
    upgrades->CloseUpgradeMenu();
    Frames(20);
    EXPECT_NEAR(menu.AnchoredPosition().y, -800.0f, 1e-2f);  // back as fast as it went
    upgrades->OpenUpgradeMenu();
    // The full way takes 0.8 s, or 40 frames; one more absorbs rounding.
    Frames(41);
    EXPECT_NEAR(menu.AnchoredPosition().y, 0.0f, 1e-3f);
    upgrades->OpenUpgradeMenu();  // already open: nothing moves
    Frames(2);
    EXPECT_NEAR(menu.AnchoredPosition().y, 0.0f, 1e-3f);
}

TEST_F(UpgradeTest, TheDebugButtonGivesThreeMillion) {
    // The price of tier 1 equals the gift, so the panel turns to BUY only if the whole sum
    // arrives.
    const Panel panel = Add<SpeedUpgrade>(std::vector<int>{0, 3000000});
    Frames(1);
    upgrades->AddMoney();
    EXPECT_EQ(Record().money, 3000000);
    EXPECT_EQ(panel.Buy(), "BUY");
}

}  // namespace
}  // namespace rr::game
