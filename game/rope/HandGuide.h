#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace rr::game {

class Anchor;
class DressController;
class Item;
class ItemController;
class Tutorial;

/// Decides, frame by frame, what the tutorial hand shows. During the first-time tutorial it
/// shows the item controller's step, and leads on wherever the step alone would leave the player
/// stuck: money to earn before a purchase (the lay of the rope), a lay let go short of the ring,
/// the next purchase after the tap. Beside the tutorial, whenever the anchor has lain unattached
/// for a few seconds while dresses wait, it shows the lay until the anchor is pressed; and on the
/// win screen it shows the way on. The hand stands aside while the player holds the anchor or an
/// item, and comes back if the move missed.
class HandGuide : public Component {
public:
    /// Starts looking at the end of every frame, once the frame's touches, releases and snaps
    /// have all happened.
    void OnFirstFrame() override;

    /// What the hand is asked to show.
    enum class Kind { None, Buy, Lay, Tap, Merge, Continue };
    Kind Showing() const { return _shown.kind; }

    // Authored.

    Ref<Tutorial> _tutorial;
    Ref<ItemController> _itemController;
    Ref<game::Anchor> _anchor;
    Ref<DressController> _dressController;
    /// How long the anchor lies unattached before the hand shows the lay, in seconds.
    float _idleSeconds = 3.0f;

private:
    Routine Watch();
    void Update();

    struct Hint {
        Kind kind = Kind::None;
        /// The world points of a drag; empty for a pulse.
        std::vector<Vec3> path;
        /// The screen point of a pulse, or of each drag point, when the hint was chosen.
        std::vector<Vec2> screen;
    };

    Hint Wanted() const;
    Hint TutorialStep(bool laid) const;
    /// The next purchase, or the money for it.
    Hint LeadToPurchase(bool laid) const;
    Hint Returning(bool laid) const;
    Hint Lay() const;
    Hint Buy() const;
    Hint Tap() const;
    Hint Merge() const;
    Hint Continue() const;
    bool SameAsShown(const Hint& hint) const;
    void Show(Hint hint);

    Hint _shown;
    float _unattachedSeconds = 0.0f;
    bool _tapDone = false;
};

}  // namespace rr::game
