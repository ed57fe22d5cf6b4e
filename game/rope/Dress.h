#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/signal/Signal.h"
#include "engine/tween/Tween.h"
#include "game/core/ItemData.h"
#include "game/rope/DressController.h"

namespace rr {
class Collider;
class ParticleSystem;
class SplinePath;
class SplineRider;
class Transform;
class WorldText;
}  // namespace rr

namespace rr::game {

class DressController;
class Item;
class ProgressionData;

/// One dress on the rope line. It waits in the dress controller's queue, rides the rope's spline,
/// changes its price at every item it passes while the anchor is attached (an adder adds its
/// value, a multiplier multiplies by it), shows its price and a model of its price range, and
/// pays its price at the end of the rope.
class Dress : public Component {
public:
    /// Called once, right after the dress is made: its controller, the spline it will ride, its
    /// starting price and speed.
    void Initialize(DressController& dressController, Ref<SplinePath> spline, int price,
                    float speed);
    /// Rides the spline at the dress's speed, from where it stands on it.
    void StartFollowing();
    /// Stops where it is: its queue move ends, and on the rope it keeps its place along it.
    void StopFollowingAndSnapToRope();
    /// Goes to a queue place at the dress's speed, then calls back.
    void Move(Vec3 position, std::function<void(Dress&)> OnComplete);
    /// The speed of riding and of queue moves from now on; sets a halted dress moving again.
    void SetSpeed(float speed);
    /// A dress that no item has changed yet starts again at this price; one that has passed an
    /// item keeps its own.
    void SetStartingPrice(int price);

    int Price() const { return _price; }
    /// What the last item passed did to the price.
    int PriceChange() const { return _priceChange; }
    /// The name of the model shown now (empty before the first).
    const std::string& DressTemplate() const { return _dressTemplate; }

    /// A price after an item: the price taken as the nearest 32-bit float, the item's value
    /// added or multiplied in that precision, rounded half to even, and held within the range
    /// of an int (a long chain of multipliers stops at the largest price instead of wrapping).
    static int NewPrice(int price, ItemType type, float value);

    /// An item entered the dress's trigger.
    void OnContactEnter(Collider& other) override;
    /// Keeps the price label clear of the items' values (see PlacePriceLabel).
    void OnFrame() override;

    // Authored on the dress template.

    /// Shows the price above the dress.
    Ref<WorldText> _priceText;
    /// Parent and anchor point of the dress model.
    Ref<Transform> _dressPlaceholder;
    /// Item values and the dress models per price range.
    std::shared_ptr<const game::ProgressionData> _progressionData;
    /// Plays while the dresses are sped up.
    Ref<ParticleSystem> fastParticle;
    /// Added to the placeholder's position where the model is placed.
    Vec3 _dressModelOffset{0.0f};

private:
    void InterractWithItem(Item& item);
    void SetPriceText();
    void OnEndReached(double);
    const std::string& GetDressTemplate() const;
    /// Shows the model of the price's range; nothing changes while the range stays the same.
    void LoadDressModel();
    /// The price label stands above the dress; where it would cover an item's value on the
    /// screen, it is drawn smaller, a step higher, aside, or below the dress, whichever first
    /// leaves every value in sight, and hidden while no place does.
    void PlacePriceLabel();
    /// Whether the label's last place still holds: the same view and text, and the dress moved
    /// too little for any place tried to turn out otherwise.
    bool LabelStays(const DressController::LabelView& view, Vec3 origin) const;

    int _priceChange = 0;
    Ref<DressController> _dressController;
    Ref<SplineRider> _follower;
    ListenerId _endReached;
    std::vector<Ref<Item>> _passedItems;
    int _price = 0;
    int _lastPrice = 0;
    std::string _dressTemplate;
    Ref<Transform> _dressModel;
    Tween _tween;
    float _followSpeed = 0.0f;
    // Where the label was authored, under the dress.
    Vec3 _labelPlace{0.0f};
    // The label's text as last placed, and its letters without markup.
    std::string _labelText;
    std::size_t _labelLetters = 0;
    // Where the label was last placed from, in which view, and what bounds how far the dress
    // may go from there before any of the places it tried could turn out otherwise: the pixels
    // their points may move, the nearest depth and the largest ndc of those points.
    struct Placed {
        long view = -1;
        Vec3 origin{0.0f};
        float margin = 0.0f;
        float nearest = 0.0f;
        Vec2 ndcSize{0.0f};
        std::size_t letters = 0;
        float fontSize = 0.0f;
        Vec3 labelPlace{0.0f};
    };
    Placed _placed;
};

}  // namespace rr::game
