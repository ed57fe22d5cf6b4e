#include "game/scenes/UpgradeLayout.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/build/Build.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rope/DressController.h"
#include "game/scenes/DressLayout.h"
#include "game/scenes/ScreenLayout.h"
#include "game/scenes/UiParts.h"
#include "game/ui/MoneyParticleController.h"
#include "game/ui/PurchaseRefusal.h"
#include "game/upgrades/CoinValueUpgrade.h"
#include "game/upgrades/DressPriceUpgrade.h"
#include "game/upgrades/DressSpeedUpgrade.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeLadders.h"
#include "game/upgrades/UpgradeUI.h"

namespace rr::game {
namespace {

using UiParts::Label;
using UiParts::MakeButton;
using UiParts::Place;

// Three cards under the title; the sheet reaches the screen's bottom edge, and what it holds
// stands higher than a home indicator.
constexpr float kCardTop = -190.0f;
constexpr Vec2 kCardSize{960.0f, 260.0f};
constexpr float kCardStep = 290.0f;
constexpr int kCards = 3;
constexpr Vec2 kMenuSize{1080.0f, -kCardTop + kCards* kCardStep + 70.0f};
// Sideways the cards are drawn smaller and closer, so that the menu fits under the screen's top
// edge; their buttons keep 56 pixels and more.
constexpr float kSidewaysCardScale = 0.8f;
constexpr float kSidewaysCardTop = -170.0f;
// The whole height of a phone held sideways, so that the shop does not peek out above it.
constexpr float kSidewaysMenuHeight = UiParts::kSidewaysResolution.y;
static_assert(-kSidewaysCardTop + kSidewaysCardScale * (2.0f * kCardStep + kCardSize.y) <
              kSidewaysMenuHeight);
// Closed, the menu waits just below the bottom edge.
constexpr float kClosedY = -kMenuSize.y - 40.0f;
constexpr float kSlideSpeed = 3000.0f;
// 130 canvas units are about 47 points on a phone: a comfortable finger; the menu's own
// buttons are a little taller, 56 points and more.
constexpr float kTapHeight = 130.0f;
constexpr float kMenuButtonHeight = 160.0f;

constexpr Color kMenu{1.0f, 0.99f, 0.976f, 1.0f};
constexpr Color kCard{1.0f, 0.957f, 0.925f, 1.0f};  // cream
constexpr Color kPlum{0.353f, 0.176f, 0.29f, 1.0f};
constexpr Color kTrack{0.788f, 0.722f, 0.816f, 1.0f};
constexpr Color kFill{1.0f, 0.435f, 0.639f, 1.0f};

Text& PlumLabel(Scene& scene, GameObject& parent, const char* text, float size) {
    Text& label = Label(scene, parent, text, size);
    label.color = kPlum;
    label.outlineColor = Color(0.0f);  // plain on the light menu
    return label;
}

// An element of a card, placed from the card's top left.
GameObject& CardPart(Scene& scene, GameObject& card, const std::string& name, Vec2 position,
                     Vec2 size) {
    GameObject& part = scene.CreateObject(name, &card);
    Place(part, {0.0f, 1.0f}, {0.0f, 1.0f}, position, size);
    return part;
}

// One upgrade's card, the `index`th from the top: its name and what the next tier gives on the
// left over the bar of tiers climbed, the buy button with its price on the right. The upgrade
// itself is added to the card by the caller.
GameObject& BuildCard(Scene& scene, GameObject& menu, int index, const std::string& name,
                      const char* title, PurchaseRefusal& refusal) {
    GameObject& card = scene.CreateObject(name + " Upgrade", &menu);
    Place(card, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, kCardTop - kCardStep * index}, kCardSize);
    auto& look = card.AddComponent<Image>();
    look.color = kCard;
    look.sprite = "rounded";
    auto& ui = card.AddComponent<UpgradeUI>();
    ui._refusal = refusal;

    PlumLabel(scene, CardPart(scene, card, name + " Name", {30.0f, -22.0f}, {620.0f, 64.0f}), title,
              52.0f);
    Text& effect =
        PlumLabel(scene, CardPart(scene, card, name + " Effect", {30.0f, -96.0f}, {620.0f, 56.0f}),
                  "", 40.0f);
    effect.color = kPlum * Color(1.0f, 1.0f, 1.0f, 0.8f);
    ui._effectText = &effect;

    GameObject& track = CardPart(scene, card, name + " Track", {50.0f, -180.0f}, {580.0f, 40.0f});
    auto& trackImage = track.AddComponent<Image>();
    trackImage.color = kTrack;
    trackImage.sprite = "rounded";
    trackImage.raycastTarget = false;
    GameObject& bar = scene.CreateObject(name + " Fill Bar", &track);
    UiParts::Stretch(bar);
    auto& fill = bar.AddComponent<Image>();
    fill.color = kFill;
    fill.raycastTarget = false;
    ui._fillBar = &fill;
    GameObject& brace = scene.CreateObject(name + " Tier Mark", &bar);
    // A fine tick: a long ladder marks its bar many times.
    auto& braceRect = Place(brace, {0.0f, 0.5f}, Vec2(0.5f), Vec2(0.0f), {4.0f, 40.0f});
    auto& braceImage = brace.AddComponent<Image>();
    braceImage.color = Color(kPlum.r, kPlum.g, kPlum.b, 0.35f);
    braceImage.raycastTarget = false;
    brace.SetActive(false);  // only its copies show
    ui._brace = &braceRect;

    Button& buy = MakeButton(scene, name + " Buy Button", card, {1.0f, 0.5f}, {-160.0f, 0.0f},
                             {260.0f, 200.0f});
    ui._buyButton = &buy;
    GameObject& buyLabel = scene.CreateObject(name + " Buy", &buy.gameObject());
    Place(buyLabel, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -22.0f}, {240.0f, 80.0f});
    ui._buyText = &Label(scene, buyLabel, "BUY", 56.0f);
    GameObject& price = scene.CreateObject(name + " Price", &buy.gameObject());
    Place(price, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 26.0f}, {240.0f, 70.0f});
    ui._moneyText = &Label(scene, price, "", 46.0f);
    return card;
}

// The cards, top to bottom.
std::vector<Ref<RectTransform>> BuildCards(Scene& scene, GameObject& menu,
                                           const UpgradeLadders& ladders, const DressLine& dresses,
                                           PurchaseRefusal& refusal) {
    GameObject& speedCard = BuildCard(scene, menu, 0, "Walk Speed", "Walk speed", refusal);
    speedCard.AddComponent<DressSpeedUpgrade>(ladders.dressSpeed)._dressController =
        dresses.dresses;
    GameObject& priceCard = BuildCard(scene, menu, 1, "Starting Price", "Starting price", refusal);
    priceCard.AddComponent<DressPriceUpgrade>(ladders.dressPrice)._dressController =
        dresses.dresses;
    GameObject& coinCard = BuildCard(scene, menu, 2, "Coin Value", "Coin value", refusal);
    coinCard.AddComponent<CoinValueUpgrade>(ladders.coinValue)._moneyParticles = dresses.money;
    std::vector<Ref<RectTransform>> cards;
    for (GameObject* card : {&speedCard, &priceCard, &coinCard})
        cards.emplace_back(card->GetComponent<RectTransform>());
    return cards;
}

// Fits the menu to the way the screen is held. Upright, the cards stand in a column on a sheet
// across the screen. Sideways, the menu's canvas takes the screens' sideways scale, so that every
// control keeps a thumb's size, and the sheet is lower, its cards smaller and closer together.
class UpgradeMenuFit : public Component {
public:
    Ref<Canvas> canvas;
    Ref<RectTransform> menu;
    std::vector<Ref<RectTransform>> cards;

    void OnFirstFrame() override { Fit(); }
    void OnFrame() override { Fit(); }

private:
    void Fit() {
        const std::optional<bool> turned = _orientation.Turned();
        if (!turned)
            return;
        const bool sideways = *turned;
        // What the menu holds keeps its anchored place across the change of its size.
        std::vector<std::pair<RectTransform*, Vec2>> kept;
        if (menu) {
            for (RectTransform* rect :
                 menu->gameObject().GetComponentsInChildren<RectTransform>(true))
                kept.emplace_back(rect, rect->AnchoredPosition());
        }
        if (canvas)
            canvas->SetReferenceResolution(sideways ? UiParts::kSidewaysResolution
                                                    : UiParts::kReferenceResolution);
        if (menu)
            menu->SetSizeDelta({0.0f, sideways ? kSidewaysMenuHeight : kMenuSize.y});
        for (const auto& [rect, position] : kept)
            rect->SetAnchoredPosition(position);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (!cards[i])
                continue;
            const float index = static_cast<float>(i);
            cards[i]->SetAnchoredPosition(
                {0.0f, sideways ? kSidewaysCardTop - kSidewaysCardScale * kCardStep * index
                                : kCardTop - kCardStep * index});
            cards[i]->transform().SetLocalScale(Vec3(sideways ? kSidewaysCardScale : 1.0f));
        }
    }

    UiParts::Orientation _orientation;
};

}  // namespace

UpgradeController& BuildUpgrades(Scene& scene, const Screens& screens,
                                 const UpgradeLadders& ladders, const DressLine& dresses,
                                 PurchaseRefusal& refusal) {
    // The button sits with the shop buttons, so the level-end screens hide it with them.
    Button& open = MakeButton(scene, "Upgrades Button", screens.inGameUI, {0.73f, 0.0f},
                              {0.0f, 345.0f}, {340.0f, kTapHeight});
    Label(scene, open.gameObject(), "UPGRADES", 46.0f);

    // A canvas of its own, made after the screens', so the open menu covers the hints and the
    // hand as well as the shop. The sheet reaches the screen's bottom edge; what it holds stands
    // higher than a home indicator.
    GameObject& canvas = scene.CreateObject("Upgrade Canvas");
    canvas.AddComponent<Canvas>().SetReferenceResolution(UiParts::kReferenceResolution);
    GameObject& menu = scene.CreateObject("Upgrade Menu", &canvas);
    auto& menuRect = Place(menu, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, kClosedY}, kMenuSize);
    menuRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});  // the screen's width, whatever it is
    menuRect.SetSizeDelta({0.0f, kMenuSize.y});
    auto& sheet = menu.AddComponent<Image>();
    sheet.color = kMenu;
    sheet.sprite = "rounded";

    GameObject& title = scene.CreateObject("Upgrade Menu Title", &menu);
    // Narrow enough to stand clear of the buttons at both of its ends.
    Place(title, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -50.0f}, {480.0f, 90.0f});
    PlumLabel(scene, title, "UPGRADES", 64.0f);
    Button& close = MakeButton(scene, "Upgrade Menu Close Button", menu, {1.0f, 1.0f},
                               {-150.0f, -95.0f}, {220.0f, kMenuButtonHeight});
    Label(scene, close.gameObject(), "CLOSE", 40.0f);

    auto& fit = canvas.AddComponent<UpgradeMenuFit>();
    fit.canvas = canvas.GetComponent<Canvas>();
    fit.menu = menuRect;
    fit.cards = BuildCards(scene, menu, ladders, dresses, refusal);

    auto& upgrades = scene.CreateObject("UpgradeController").AddComponent<UpgradeController>();
    upgrades._upgradeMenu = &menuRect;
    upgrades._openPosition = 0.0f;
    upgrades._closePosition = kClosedY;
    upgrades._animationSpeed = kSlideSpeed;
    UpgradeController* controller = &upgrades;
    open.onClick.AddListener(upgrades, [controller] { controller->OpenUpgradeMenu(); });
    close.onClick.AddListener(upgrades, [controller] { controller->CloseUpgradeMenu(); });

    if (Build::IsDevelopment()) {
        // Across the title from the close button.
        Button& money = MakeButton(scene, "Upgrade Money Button", menu, {0.0f, 1.0f},
                                   {150.0f, -95.0f}, {220.0f, kMenuButtonHeight});
        Label(scene, money.gameObject(), "+$3M", 40.0f);
        money.onClick.AddListener(upgrades, [controller] { controller->AddMoney(); });
    }
    return upgrades;
}

}  // namespace rr::game
