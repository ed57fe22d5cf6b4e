#pragma once
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Gradient.h"
#include "engine/rope/RopeSim.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace rr {
class Button;
class RopeCursor;
class RopeEndAttachment;
class RopeRenderer;
class SimulatedRope;
class SplinePath;
class Text;
}  // namespace rr

namespace rr::game {

class GameController;
class ProgressionData;
class PurchaseRefusal;
class UIController;
struct GameData;

/// The rope line's rope, on the object of the simulated rope. It lengthens and shortens the rope
/// while something is dragged so that it neither overstretches nor hangs slack, rebuilds the
/// spline the dresses ride from its particles every physics step, tints the rope by the share of
/// the bought maximum length in use, remembers the last pin the rope touches, and sells the next
/// step of maximum length through the UI's length button.
class Rope : public Component {
public:
    /// Takes the simulation from its object, listens to its contacts and wires the length button
    /// and the money signal.
    void OnFirstFrame() override;
    /// Tints the rope.
    void OnFrame() override;
    /// Adjusts the length while optimising, then rebuilds the spline.
    void OnPhysicsStep() override;

    /// The bought maximum length at the record's rope step, in world units, or the longest the
    /// simulated rope's particles can make if that is shorter (past it the rope would stretch).
    float MaxLength() const;
    /// The chain's length as it lies now.
    float Length() const;

    /// The rope's last straight stretch, up to its end: where it begins (the last bend of the
    /// rope, round a pin or wherever it lies bent) and how much of the chain lies before it.
    /// Moving the end changes the rope's length by as much as its distance from there changes.
    struct StraightEnd {
        Vec3 start;
        float lengthBefore;
    };
    StraightEnd GetStraightEnd() const;
    /// The point of the chain `along` back from its end, measured along it (its start when
    /// that is the whole length): where the end goes as the rope is wound back in.
    Vec3 PointBack(float along) const;
    /// Where the rope begins.
    Vec3 StartPosition() const;
    /// The point, or the nearest one the rope's end can be held at (out of the pins).
    Vec3 Clear(Vec3 point) const;
    /// Where a straight piece of rope from a to b would first bend round a pin; none if it
    /// would pass clear of them.
    std::optional<Vec3> Bend(Vec3 a, Vec3 b) const;
    /// How the rope lies, to put it back there: a drag the system cancels is undone.
    struct Lay {
        RopeSim::Lay chain;
        Vec3 lastPinPosition;
    };
    Lay GetLay() const;
    void SetLay(const Lay& lay);
    /// World position of the pin the rope touched last nearest its end; (0, 0, 0) until then.
    Vec3 LastPinPosition() const { return _lastPinPosition; }
    /// Whether the length is being optimised in the physics steps.
    bool IsOptimizingLength() const { return _isOptimizingLength; }

    /// From the next physics step on, optimises the length; with `autoStop` until the tension is
    /// back inside the band. A pending start undoes a stop made before its step.
    void StartOptimizingLength(bool autoStop);
    /// Stops optimising at once.
    void StopOptimizingLength();

    /// The spline's points from the active particles: the attached particle's slot is left out
    /// and the last particle fills the last two points, unless the attached particle is the last.
    static void SplinePoints(std::span<const Vec3> particles, int attachedParticle,
                             std::vector<Vec3>& points);

    // Authored.

    /// Holds the rope's far end; its particle decides how the spline is built.
    Ref<RopeEndAttachment> _endAttachment;
    /// Draws the rope; the rope sets its texture scale and tint.
    Ref<RopeRenderer> _ropeRenderer;
    /// The spline the dresses ride, rebuilt from the particles every physics step.
    Ref<SplinePath> _spline;
    /// The rope length steps and their prices.
    std::shared_ptr<const game::ProgressionData> _progressionData;
    /// Rest length added or taken away per physics step while optimising.
    float _lengthChangeAmount = 0.0f;
    /// The tension ratio band (rest length over current length), both bounds excluded.
    float _minTensionRate = 0.0f;
    float _maxTensionRate = 0.0f;
    /// Rest length one texture repeat covers.
    float _textureScaleFactor = 1.0f;
    /// Rope colour over 0..1 of the maximum length in use.
    Gradient _gradient;
    /// Answers a press on the length button that buys nothing; none: no answer.
    Ref<PurchaseRefusal> _refusal;

private:
    Routine WaitAndStartOptimizingLength(bool autoStop);
    void OptimizeLength();
    void UpdateSpline();
    void OnRopeContacts(std::span<const RopeContact> contacts);
    void SetTexture();
    void ChangeMaxLength();
    void SetBuyButtonText();
    void SetButtonColor();
    void SetRopeColor();
    /// Price of the next length step.
    int Price() const;
    /// Whether the record's rope step is the last one that can be bought.
    bool IsAtMaxStep() const;

    Ref<SimulatedRope> _simulatedRope;
    Ref<RopeCursor> _ropeCursor;
    int _pinLayer = -1;
    bool _isOptimizingLength = false;
    bool _autoStopOptimizingLength = false;
    float _initialLength = 0.0f;
    Ref<UIController> _uiController;
    Ref<Button> _lengthButton;
    Ref<Text> _lengthButtonText;
    Ref<GameController> _gameController;
    GameData* _gameData = nullptr;
    Vec3 _lastPinPosition{0.0f};
    std::vector<Vec3> _splinePoints;
};

}  // namespace rr::game
