#pragma once
#include <optional>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace rr {
class RectTransform;
}

namespace rr::game {

/// The pointing hand of the first-time hints: it pulses on a screen point, or presses, drags
/// and lifts between the screen points of board positions, over and over until hidden. What it
/// shows and when is the caller's decision; the caller hides it before the next show.
class Tutorial : public Component {
public:
    /// Remembers the hand's scale, which Hide restores.
    void OnFirstFrame() override;

    /// Drags from one world point to another; one loop takes `duration` seconds.
    void Show(Vec3 startPosition, Vec3 endPosition, float duration);
    /// Drags through a middle world point; one loop takes `duration` seconds.
    void Show(Vec3 startPosition, Vec3 middlePosition, Vec3 endPosition, float duration);
    /// Pulses at a screen position, growing for `duration` seconds and shrinking as long.
    void ShowAtUI(Vec2 position, float duration);
    /// Ends the animation and hides the hand at its first-frame scale; nothing when not shown.
    void Hide();
    /// A hint is playing.
    bool IsShowing() const { return _sequence.has_value(); }

    // Authored.

    /// The hand image on a screen overlay, where its position is in pixels.
    Ref<RectTransform> _hand;
    /// Scale of the pressed hand relative to its scale when shown.
    float _scaleFactor = 1.0f;

private:
    /// Places the hand at a screen point and shows it; returns its scale.
    Vec3 Place(Vec2 screenPoint);
    /// Loops a new sequence endlessly in `_sequence`.
    void Play(Sequence sequence, LoopType loops);

    std::optional<Sequence> _sequence;
    Vec3 _initialScale{1.0f};
};

}  // namespace rr::game
