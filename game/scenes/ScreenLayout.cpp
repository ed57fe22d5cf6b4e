#include "game/scenes/ScreenLayout.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "game/input/JoystickTutorial.h"
#include "game/scenes/UiParts.h"
#include "game/ui/Star.h"
#include "game/ui/StarController.h"
#include "game/ui/StorageNoticeBanner.h"
#include "game/ui/Tutorial.h"
#include "game/ui/UIButtonController.h"
#include "game/ui/UIController.h"

namespace rr::game {
namespace {

using UiParts::Group;
using UiParts::Label;
using UiParts::MakeButton;
using UiParts::Place;
using UiParts::Stretch;

constexpr int kStarCount = 3;
// Dark enough that a level end's title, stars and button stand clear of the board behind.
constexpr Color kPanel{0.353f, 0.176f, 0.290f, 0.72f};
constexpr Color kPlum{0.353f, 0.176f, 0.290f, 1.0f};  // #5A2D4A: text on light
constexpr Color kGold{1.0f, 0.784f, 0.341f, 1.0f};
constexpr float kCounterWidth = 560.0f;
constexpr float kHandBelow = 45.0f;
// Sideways, the counter's middle from the screen's left edge.
constexpr float kSidewaysCounterX = 0.185f;

// Lays the screens out for the way the screen is held. Upright, the layout's column runs down the
// middle of the screen. Sideways, the column spans the whole width, the shop stands at both sides
// of the board rather than under it, and the layout is drawn larger, so that the smallest control
// keeps a thumb's size on a phone held sideways.
class OrientationLayout : public Component {
public:
    Ref<Canvas> canvas;
    /// Their children anchored to the bottom edge left or right of the middle (the shop, and
    /// whatever stands with it) move out to the sides.
    std::vector<Ref<RectTransform>> columns;
    /// Elements of the columns, by name, with a place of their own sideways: an anchor, a
    /// position and a size.
    struct Place {
        std::string name;
        Vec2 anchor;
        Vec2 position;
        Vec2 size;
    };
    std::vector<Place> sidewaysPlaces;

    void OnFirstFrame() override { Fit(); }
    void OnFrame() override { Fit(); }

private:
    void Fit() {
        const std::optional<bool> turned = _orientation.Turned();
        if (!turned)
            return;
        const bool sideways = *turned;
        if (_sides.empty())
            FindSides();
        if (_places.empty()) {
            for (const Place& place : sidewaysPlaces) {
                GameObject* object = gameObject().GetScene().Find(place.name);
                RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
                if (rect)
                    _places.push_back(
                        {*rect,
                         {rect->AnchorMin(), rect->AnchoredPosition(), rect->SizeDelta()},
                         {place.anchor, place.position, place.size}});
            }
        }
        // An element's place is its transform's: what the columns hold keeps its anchored
        // position across the change of their width and of its own anchor.
        std::vector<std::pair<RectTransform*, Vec2>> kept;
        for (const Ref<RectTransform>& column : columns) {
            if (!column)
                continue;
            for (RectTransform* rect :
                 column->gameObject().GetComponentsInChildren<RectTransform>(true))
                kept.emplace_back(rect, rect->AnchoredPosition());
        }
        if (canvas)
            canvas->SetReferenceResolution(sideways ? UiParts::kSidewaysResolution
                                                    : UiParts::kReferenceResolution);
        for (const Ref<RectTransform>& column : columns) {
            if (!column)
                continue;
            column->SetAnchors({sideways ? 0.0f : 0.5f, 0.0f}, {sideways ? 1.0f : 0.5f, 1.0f});
            column->SetSizeDelta({sideways ? 0.0f : UiParts::kReferenceResolution.x, 0.0f});
        }
        for (const Side& side : _sides) {
            const float out = side.uprightX < 0.5f ? kSidewaysLeft : 1.0f - kSidewaysLeft;
            if (side.rect)
                side.rect->SetAnchor({sideways ? out : side.uprightX, 0.0f});
        }
        for (const auto& [rect, position] : kept)
            rect->SetAnchoredPosition(position);
        for (const Moved& moved : _places) {
            if (!moved.rect)
                continue;
            const Spot& spot = sideways ? moved.sideways : moved.upright;
            moved.rect->SetAnchor(spot.anchor);
            moved.rect->SetSizeDelta(spot.size);
            moved.rect->SetAnchoredPosition(spot.position);
        }
    }

    struct Side {
        Ref<RectTransform> rect;
        float uprightX;
    };

    void FindSides() {
        for (const Ref<RectTransform>& column : columns) {
            if (!column)
                continue;
            for (Transform* child : column->transform().Children()) {
                auto* rect = child->gameObject().GetComponent<RectTransform>();
                if (rect && rect->AnchorMin() == rect->AnchorMax() && rect->AnchorMin().y == 0.0f &&
                    rect->AnchorMin().x != 0.5f)
                    _sides.push_back({*rect, rect->AnchorMin().x});
            }
        }
    }

    // Where the shop's middle stands from the screen's left or right edge, sideways: beside the
    // board, which then takes the screen's middle third or less.
    static constexpr float kSidewaysLeft = 0.2f;
    std::vector<Side> _sides;
    struct Spot {
        Vec2 anchor;
        Vec2 position;
        Vec2 size;
    };
    struct Moved {
        Ref<RectTransform> rect;
        Spot upright;
        Spot sideways;
    };
    std::vector<Moved> _places;
    UiParts::Orientation _orientation;
};

GameObject& Panel(Scene& scene, const std::string& name, GameObject& parent) {
    GameObject& panel = Group(scene, name, parent);
    panel.AddComponent<Image>().color = kPanel;
    return panel;
}

// A shop button's price over a small line that says what it buys; returns the price's label.
Text& ShopLabel(Scene& scene, Button& button, std::string buys) {
    GameObject& object = button.gameObject();
    Text& caption = Label(scene, object, std::move(buys), 42.0f);
    caption.GetComponent<RectTransform>()->SetAnchors({0.0f, 0.14f}, {1.0f, 0.42f});
    caption.gameObject().SetName(object.Name() + " Caption");
    Text& price = Label(scene, object, "", 68.0f);
    price.GetComponent<RectTransform>()->SetAnchors({0.0f, 0.42f}, {1.0f, 0.9f});
    return price;
}

// The big white words at the top of a level end's screen.
void Title(Scene& scene, GameObject& screen, std::string words, float anchorY) {
    GameObject& title = scene.CreateObject(screen.Name() + " Title", &screen);
    Place(title, {0.5f, anchorY}, Vec2(0.5f), Vec2(0.0f), {1000.0f, 160.0f});
    Label(scene, title, std::move(words), 110.0f);
}

StarController& BuildStars(Scene& scene, GameObject& winScreen) {
    GameObject& row = scene.CreateObject("Stars", &winScreen);
    Place(row, {0.5f, 0.58f}, Vec2(0.5f), Vec2(0.0f), {720.0f, 220.0f});
    // On an object that is always active, so that fills still waiting go on through a level load.
    auto& controller = scene.CreateObject("StarController").AddComponent<StarController>();
    controller._animationDuration = 0.4f;
    for (int i = 0; i < kStarCount; ++i) {
        GameObject& object = scene.CreateObject("Star " + std::to_string(i + 1), &row);
        Place(object, {0.5f, 0.5f}, Vec2(0.5f), {240.0f * static_cast<float>(i - 1), 0.0f},
              {200.0f, 200.0f});
        const auto image = [&](const std::string& part, const std::string& sprite) {
            GameObject& child = scene.CreateObject(object.Name() + " " + part, &object);
            Stretch(child);
            auto& picture = child.AddComponent<Image>();
            picture.sprite = sprite;
            picture.color = sprite == "star_fill" ? kGold : Color(1.0f);
            return &child;
        };
        auto& star = object.AddComponent<Star>();
        star._outline = image("Outline", "star_outline");
        star._fill = image("Fill", "star_fill");
        controller._stars.emplace_back(star);
    }
    return controller;
}

// What the player should know about their saved game, on a band under the money counter, the
// top buttons and the level's goal, over the board's far edge: it never covers the counter or the
// shop buttons, and touches go through it. Shown over the level-end screens too.
void BuildStorageNotice(Scene& scene, GameObject& root) {
    GameObject& safe = Group(scene, "Storage Notice Safe Area", root);
    safe.AddComponent<SafeArea>().Fit();
    GameObject& column = scene.CreateObject("Storage Notice Column", &safe);
    auto& rect = column.AddComponent<RectTransform>();
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    rect.SetSizeDelta({UiParts::kReferenceResolution.x, 0.0f});
    rect.SetAnchoredPosition(Vec2(0.0f));
    GameObject& banner = scene.CreateObject("Storage Notice", &column);
    Place(banner, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -322.0f}, {1040.0f, 160.0f});
    auto& back = banner.AddComponent<Image>();
    back.sprite = "rounded";
    back.color = {0.353f, 0.176f, 0.290f, 0.92f};
    back.raycastTarget = false;
    GameObject& words = scene.CreateObject("Storage Notice Text", &banner);
    Place(words, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), {980.0f, 150.0f});
    auto& text = words.AddComponent<Text>();
    text.fontSize = 46.0f;
    auto& notice = scene.CreateObject("StorageNoticeBanner").AddComponent<StorageNoticeBanner>();
    notice.banner = &banner;
    notice.text = &text;
}

// The layout's width down the middle of its parent, and its whole height.
RectTransform& Column(GameObject& object) {
    auto& column = object.AddComponent<RectTransform>();
    column.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    column.SetSizeDelta({UiParts::kReferenceResolution.x, 0.0f});
    column.SetAnchoredPosition(Vec2(0.0f));
    return column;
}

}  // namespace

Screens BuildScreens(Scene& scene) {
    GameObject& root = scene.CreateObject("Canvas");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetReferenceResolution(UiParts::kReferenceResolution);
    auto& ui = scene.CreateObject("UIController").AddComponent<UIController>();

    // The counter and the shop buttons stay clear of a notch and the home indicator, in a
    // column of the layout's width: the whole screen upright, the middle of a wide window.
    GameObject& safe = Group(scene, "In Game Safe Area", root);
    safe.AddComponent<SafeArea>().Fit();
    GameObject& inGame = scene.CreateObject("In Game UI", &safe);
    auto& column = Column(inGame);
    ui.inGameUIObjects = &inGame;
    // The top band: the money counter centred on its pill, the restart button at the left
    // corner and the settings button at the right one, each with room to spare on a narrow phone.
    GameObject& counter = scene.CreateObject("Money Counter", &inGame);
    Place(counter, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -70.0f}, {kCounterWidth, 150.0f});
    auto& pill = counter.AddComponent<Image>();
    pill.sprite = "rounded";
    pill.color = {1.0f, 1.0f, 1.0f, 0.85f};
    pill.raycastTarget = false;
    GameObject& coin = scene.CreateObject("Money Coin", &counter);
    Place(coin, {0.0f, 0.5f}, Vec2(0.5f), {85.0f, 0.0f}, {96.0f, 96.0f});
    auto& coinImage = coin.AddComponent<Image>();
    coinImage.sprite = "coin";
    coinImage.color = {1.0f, 0.824f, 0.290f, 1.0f};
    coinImage.raycastTarget = false;
    // Right of the coin, wide enough for the longest amount ("x999.9M").
    GameObject& amount = scene.CreateObject("Money Counter Text", &counter);
    Place(amount, {1.0f, 0.5f}, {1.0f, 0.5f}, {-20.0f, 0.0f}, {kCounterWidth - 170.0f, 150.0f});
    ui.moneyText = &amount.AddComponent<Text>();
    ui.moneyText->text = "x0";
    ui.moneyText->fontSize = 92.0f;
    ui.moneyText->color = kPlum;
    ui.restartButton =
        &MakeButton(scene, "Restart Button", inGame, {0.0f, 1.0f}, {140.0f, -145.0f}, {200, 150});
    Label(scene, ui.restartButton->gameObject(), "Retry", 50.0f);
    Button& buy =
        MakeButton(scene, "Buy Button", inGame, {0.27f, 0.0f}, {0.0f, 170.0f}, {440, 190});
    ui.BuyButton = &buy;
    ui.BuyButtonText = &ShopLabel(scene, buy, "NEW ITEM");
    Button& length =
        MakeButton(scene, "Length Button", inGame, {0.73f, 0.0f}, {0.0f, 170.0f}, {440, 190});
    ui.LengthButton = &length;
    ui.LengthButtonText = &ShopLabel(scene, length, "LONGER ROPE");

    // Tutorials are text and markers only, so the touch that hides them reaches the game.
    GameObject& tutorials = Group(scene, "Tutorials", root);
    tutorials.AddComponent<SafeArea>().Fit();
    ui.tutorialParent = &tutorials;
    GameObject& tapToPlay = scene.CreateObject("Tap To Play", &tutorials);
    auto& tapColumn = Column(tapToPlay);
    Text& tapText = Label(scene, tapToPlay, "Tap to play", 72.0f);
    tapText.color = kPlum;
    tapText.outlineColor = {1.0f, 1.0f, 1.0f, 0.9f};
    // In the shop's row, above the buy button and beside the upgrades button: below the board on
    // every screen, and clear of the hand, which points at the buy button from below.
    auto& tapRect = *tapText.GetComponent<RectTransform>();
    tapRect.SetAnchor({0.27f, 0.0f});
    tapRect.SetSizeDelta({460.0f, 120.0f});
    tapRect.SetAnchoredPosition({0.0f, 345.0f});
    ui.tapToPlay = &tapToPlay;
    GameObject& marker = scene.CreateObject("Joystick Tutorial", &tutorials);
    Place(marker, {0.5f, 0.3f}, Vec2(0.5f), Vec2(0.0f), {160.0f, 160.0f});
    auto& markerImage = marker.AddComponent<Image>();
    markerImage.sprite = "hand";
    markerImage.raycastTarget = false;
    marker.AddComponent<JoystickTutorial>();
    ui.tutorials = {{UIController::TutorialType::TapToPlay, &tapToPlay},
                    {UIController::TutorialType::Joystick, &marker}};

    GameObject& levelEnd = Group(scene, "Level End UI", root);
    ui.levelEndUIObjects = &levelEnd;
    GameObject& win = Panel(scene, "Win Screen", levelEnd);
    ui.winScreen = &win;
    Title(scene, win, "Level complete!", 0.7f);
    BuildStars(scene, win);
    Button& next = MakeButton(scene, "Continue Button", win, {0.5f, 0.44f}, Vec2(0.0f), {520, 180});
    Label(scene, next.gameObject(), "Continue", 64.0f);
    GameObject& lose = Panel(scene, "Lose Screen", levelEnd);
    ui.loseScreen = &lose;
    Title(scene, lose, "Level failed", 0.6f);
    Button& again = MakeButton(scene, "Retry Button", lose, {0.5f, 0.46f}, Vec2(0.0f), {520, 180});
    Label(scene, again.gameObject(), "Restart", 64.0f);
    auto& buttons = scene.CreateObject("UIButtonController").AddComponent<UIButtonController>();
    buttons.continueButton = &next;
    buttons.restartButton = &again;

    GameObject& hand = scene.CreateObject("Tutorial Hand", &root);
    // The fingertip (at 0.3, 0.9 of the picture) a little below the point shown, so that the
    // hand leaves a button's price in sight and still rests on an item or the anchor.
    Place(hand, Vec2(0.0f), {0.3f, 0.9f + kHandBelow / 220.0f}, Vec2(0.0f), {180.0f, 220.0f});
    auto& handImage = hand.AddComponent<Image>();
    handImage.sprite = "hand";
    handImage.raycastTarget = false;
    auto& tutorial = scene.CreateObject("Tutorial").AddComponent<Tutorial>();
    tutorial._hand = hand.GetComponent<RectTransform>();
    tutorial._scaleFactor = 0.8f;

    BuildStorageNotice(scene, root);

    // On top of everything, and never in the pointer's way.
    GameObject& fade = Group(scene, "Fade Image", root);
    auto& fadeImage = fade.AddComponent<Image>();
    fadeImage.color = {0.0f, 0.0f, 0.0f, 0.0f};
    fadeImage.raycastTarget = false;
    ui.levelEndFadeImage = &fadeImage;

    auto& orientation = root.AddComponent<OrientationLayout>();
    orientation.canvas = canvas;
    orientation.columns = {column, tapColumn};
    // Sideways the board reaches up to the top edge: the counter goes to the left, under the
    // restart button, and the level's goal under the counter.
    orientation.sidewaysPlaces = {
        {"Money Counter", {kSidewaysCounterX, 1.0f}, {0.0f, -270.0f}, {kCounterWidth, 150.0f}},
        {"Goal", {kSidewaysCounterX, 1.0f}, {0.0f, -425.0f}, {620.0f, 80.0f}},
        {"Tap To Play Text", {kSidewaysCounterX, 0.0f}, {0.0f, 320.0f}, {460.0f, 100.0f}}};

    // Hidden until their turn: the first level load shows the in-game UI.
    levelEnd.SetActive(false);
    hand.SetActive(false);
    return Screens{canvas, ui, inGame, tutorial};
}

}  // namespace rr::game
