/*
 * Builds the upgrade menu, a sheet that slides up from the bottom edge, and the button in the
 * in-game UI that opens it. The sheet holds a title, a close button and one example upgrade card
 * whose parts are handed to an UpgradeUI. An UpgradeController gets the sheet's rect with its open
 * and closed heights, and the buttons' clicks call it. A small component closes the menu when a
 * level ends. The screens must be built first, since the opening button hangs under their in-game
 * group.
 */
#include "game/scenes/UpgradeLayout.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/scenes/ScreenLayout.h"
#include "game/scenes/UiParts.h"
#include "game/upgrades/ExampleUpgrade.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeUI.h"

namespace rr::game {
namespace {

using UiParts::Label;
using UiParts::MakeButton;
using UiParts::Place;

// The height also decides the closed position: -720 - 40 = -760, which leaves the sheet's top edge
// 40 units under the screen.
constexpr Vec2 kMenuSize{1080.0f, 720.0f};
// Closed, the menu waits just below the bottom edge.
constexpr float kClosedY = -kMenuSize.y - 40.0f;
constexpr float kSlideSpeed = 3000.0f;
// On the 960-wide card the track runs from 20 to 660, and the buy button, 240 wide and centred at
// 810, starts at 690, so 30 units stay free between them.
constexpr float kBarWidth = 640.0f;
// 130 canvas units are about 47 points on a phone: a comfortable finger.
constexpr float kTapHeight = 130.0f;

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

// The card hangs 170 units below the menu's top, under the title and the close button, whose lower
// edge is at 150. Being 300 tall, it ends 250 units above the menu's bottom.
void BuildExamplePanel(Scene& scene, GameObject& menu) {
    GameObject& panel = scene.CreateObject("Example Upgrade", &menu);
    Place(panel, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -170.0f}, {960.0f, 300.0f});
    auto& card = panel.AddComponent<Image>();
    card.color = kCard;
    card.sprite = "rounded";
    auto& ui = panel.AddComponent<UpgradeUI>();

    GameObject& name = scene.CreateObject("Example Upgrade Name", &panel);
    Place(name, {0.0f, 1.0f}, {0.0f, 1.0f}, {30.0f, -14.0f}, {640.0f, 70.0f});
    PlumLabel(scene, name, "Example upgrade", 52.0f);

    GameObject& track = scene.CreateObject("Upgrade Track", &panel);
    // Measured from the card's bottom, the three rows do not touch: price 10 to 80, track 116 to
    // 164, name 216 to 286.
    Place(track, {0.0f, 0.5f}, {0.0f, 0.5f}, {20.0f, -10.0f}, {kBarWidth, 48.0f});
    auto& trackImage = track.AddComponent<Image>();
    trackImage.color = kTrack;
    trackImage.raycastTarget = false;
    GameObject& bar = scene.CreateObject("Upgrade Fill Bar", &track);
    UiParts::Stretch(bar);
    auto& fill = bar.AddComponent<Image>();
    fill.color = kFill;
    fill.raycastTarget = false;
    ui._fillBar = &fill;
    GameObject& brace = scene.CreateObject("Upgrade Tier Mark", &bar);
    // Anchored at the bar's left end with a centred pivot, so a copy's x position is the distance
    // of its middle from the start of the bar. At 64 tall it stands out 8 units above and below
    // the 48-unit track.
    auto& braceRect = Place(brace, {0.0f, 0.5f}, Vec2(0.5f), Vec2(0.0f), {8.0f, 64.0f});
    auto& braceImage = brace.AddComponent<Image>();
    braceImage.color = kPlum;
    braceImage.raycastTarget = false;
    brace.SetActive(false);  // only its copies show
    ui._brace = &braceRect;

    GameObject& price = scene.CreateObject("Upgrade Price", &panel);
    Place(price, {0.0f, 0.0f}, {0.0f, 0.0f}, {20.0f, 10.0f}, {640.0f, 70.0f});
    ui._moneyText = &PlumLabel(scene, price, "", 48.0f);

    Button& buy = MakeButton(scene, "Upgrade Buy Button", panel, {1.0f, 0.5f}, {-150.0f, -10.0f},
                             {240.0f, 140.0f});
    ui._buyButton = &buy;
    ui._buyText = &Label(scene, buy.gameObject(), "BUY", 52.0f);

    // Added last, when the UpgradeUI on the same object already has all its parts.
    panel.AddComponent<ExampleUpgrade>();
}

// Slides the menu shut when the level is won or lost.
class MenuCloser : public Component {
public:
    // Without a game controller nothing is subscribed, and the menu then stays as it is when a
    // level ends.
    void OnFirstFrame() override {
        if (const Ref<GameController> game = GameController::Request()) {
            game->onComplete.AddListener(*this, [] { Close(); });
            game->onFail.AddListener(*this, [] { Close(); });
        }
    }

private:
    static void Close() {
        // Looked up at the moment the level ends rather than kept, so this component holds no
        // reference to the upgrade controller and does nothing if there is none.
        if (const Ref<UpgradeController> upgrades = UpgradeController::Request())
            upgrades->CloseUpgradeMenu();
    }
};

}  // namespace

// The opening button stands above the length button in the same column: that one reaches up to 170
// + 95 = 265, and this one spans 280 to 410.
UpgradeController& BuildUpgrades(Scene& scene, const Screens& screens) {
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
    // The pivot is on the bottom edge, so the y position is the height of the sheet's bottom above
    // the screen's.
    auto& menuRect = Place(menu, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, kClosedY}, kMenuSize);
    menuRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});  // the screen's width, whatever it is
    // With anchors at both sides the width here is added to the parent's, so the 1080 set by Place
    // has to go back to zero or the sheet would be that much too wide.
    menuRect.SetSizeDelta({0.0f, kMenuSize.y});
    auto& sheet = menu.AddComponent<Image>();
    sheet.color = kMenu;
    sheet.sprite = "rounded";

    GameObject& title = scene.CreateObject("Upgrade Menu Title", &menu);
    Place(title, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -30.0f}, {600.0f, 90.0f});
    PlumLabel(scene, title, "UPGRADES", 64.0f);
    Button& close = MakeButton(scene, "Upgrade Menu Close Button", menu, {1.0f, 1.0f},
                               {-150.0f, -85.0f}, {220.0f, kTapHeight});
    Label(scene, close.gameObject(), "CLOSE", 40.0f);

    BuildExamplePanel(scene, menu);

    auto& upgrades = scene.CreateObject("UpgradeController").AddComponent<UpgradeController>();
    upgrades._upgradeMenu = &menuRect;
    // Both positions are y values of the sheet's bottom pivot: 0 rests it on the screen's edge,
    // -760 hides it.
    upgrades._openPosition = 0.0f;
    upgrades._closePosition = kClosedY;
    upgrades._animationSpeed = kSlideSpeed;
    UpgradeController* controller = &upgrades;
    // The lambdas copy the pointer, not a reference to this function's local variable, which is
    // gone by the time a click arrives.
    open.onClick.AddListener(upgrades, [controller] { controller->OpenUpgradeMenu(); });
    // Out of the way of the level-end screens.
    scene.CreateObject("Upgrade Menu Closer").AddComponent<MenuCloser>();
    close.onClick.AddListener(upgrades, [controller] { controller->CloseUpgradeMenu(); });

    // Development builds alone get this button for adding money. It spans 105 to 235 from the
    // menu's bottom, just under the card that ends at 250.
    if (Log::IsDevelopmentBuild()) {
        Button& money = MakeButton(scene, "Upgrade Money Button", menu, {0.5f, 0.0f},
                                   {0.0f, 170.0f}, {360.0f, kTapHeight});
        Label(scene, money.gameObject(), "+$3,000,000", 40.0f);
        money.onClick.AddListener(upgrades, [controller] { controller->AddMoney(); });
    }
    return upgrades;
}

}  // namespace rr::game
