#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ItemData.h"
#include "game/core/LevelGoal.h"

namespace rr {
class Collider;
class Engine;
}  // namespace rr
namespace rr::game {
class Anchor;
class ItemController;
class Rope;
}  // namespace rr::game

namespace rr::autoplay {

/// One item on the board as the player sees it.
struct ItemView {
    game::ItemType type = game::ItemType::Adder;
    int rank = 1;
    /// What it does to a dress price: added (adder) or multiplied by (multiplier).
    float value = 0.0f;
    Vec3 position{0.0f};
    /// Half the side of its box in the board's plane.
    float halfSize = 0.0f;
    /// Its slot in the board's slot order; -1 when it has none.
    int slot = -1;
    /// Sits still in its slot (not held, not on its way anywhere).
    bool resting = false;
    /// What a finger presses to pick it up.
    Ref<Collider> collider;
};

/// A pin the rope can wind round, in the board's plane.
struct PinView {
    Vec3 position{0.0f};
    float radius = 0.0f;
};

/// One upgrade's card in the upgrade menu, as it reads.
struct UpgradeCardView {
    /// The card's name ("Walk Speed Upgrade").
    std::string name;
    /// The next tier's price; 0 at the top.
    int price = 0;
    bool atMax = false;
    /// Its buy button takes a press: the next tier is affordable.
    bool available = false;
    Rect buyButton;
};

/// What the game scene shows at one moment: all the bot plans from. It is read off the scene and
/// never written back; the bot acts through touches only.
struct View {
    bool ready = false;
    int money = 0;
    int level = 0;

    std::vector<Vec3> slots;
    /// Slot by slot, whether it holds an item.
    std::vector<bool> slotTaken;
    std::vector<ItemView> items;
    std::vector<PinView> pins;

    Vec3 ropeStart{0.0f};
    Vec3 anchor{0.0f};
    Vec3 target{0.0f};
    float anchorRadius = 0.0f;
    Ref<Collider> anchorCollider;
    float snapDistance = 0.0f;
    bool anchorAttached = false;
    /// The rope's particles from its start to the anchor.
    std::vector<Vec3> rope;
    float ropeLength = 0.0f;
    float ropeMaxLength = 0.0f;
    int ropeLengthIndex = 0;

    /// Items bought so far (the record's purchase count).
    int itemsBought = 0;
    /// Price of the next item and of the next rope step (none: the rope is at its longest).
    int itemPrice = 0;
    int lengthPrice = 0;
    bool lengthAtMax = false;
    /// Screen rectangles of the two shop buttons and of the restart button.
    Rect buyButton;
    Rect lengthButton;
    Rect restartButton;
    /// The win screen shows (the level's goal is met) and its continue button takes a press.
    bool won = false;
    Rect continueButton;
    /// The money counter as it reads.
    std::string moneyText;
    /// The level's goal on this pass through the levels, as its line on the screen says it.
    std::optional<game::LevelGoal::Kind> goalKind;
    int goalTarget = 0;

    /// The upgrade menu: its cards, whether it stands open (not sliding), the buttons that open
    /// and close it, and the record's tier of each upgrade by its key.
    std::vector<UpgradeCardView> upgradeCards;
    bool menuOpen = false;
    bool menuClosed = true;
    Rect upgradesButton;
    Rect menuCloseButton;
    std::map<std::string, int> upgradeTiers;

    /// Dresses alive and the prices they carry now, oldest first.
    std::vector<int> dressPrices;
    /// Starting price of a dress.
    int dressPrice = 0;

    int EmptySlotCount() const;
};

/// Reads the game scene of an engine into a View. It finds the scene's parts once and keeps
/// them until they go.
class SceneView {
public:
    explicit SceneView(Engine& engine) : _engine(engine) {}

    /// The scene as it shows now; `ready` is false until the game scene has started.
    View Read();
    /// Where a board point shows on the screen, in pixels.
    static Vec2 ScreenOf(Vec3 world);
    /// A point of the board where a finger lands on `target` and on nothing in front of it (an
    /// item over the anchor, a dress over an item): its centre if that shows, else a point round
    /// it within `radius`. None when all of it is hidden.
    static std::optional<Vec3> PressPoint(const Ref<Collider>& target, Vec3 centre, float radius);

private:
    bool Find();

    Engine& _engine;
    Ref<game::ItemController> _items;
    Ref<game::Rope> _rope;
    Ref<game::Anchor> _anchor;
};

}  // namespace rr::autoplay
