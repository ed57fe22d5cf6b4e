#pragma once
#include <optional>
#include <string>

#include "engine/math/Math.h"

namespace rr {
class Button;
class GameObject;
class RectTransform;
class Scene;
class Text;
}  // namespace rr

namespace rr::game {

/// The small pieces every screen of the scene is put together from.
namespace UiParts {

/// The screen every canvas of the scene is laid out for; the canvases scale it to fit.
inline constexpr Vec2 kReferenceResolution{1080.0f, 1920.0f};
/// The same, held sideways: short enough that the 130 units of the smallest control make 56
/// pixels on a phone held sideways (390 pixels high).
inline constexpr Vec2 kSidewaysResolution{1920.0f, 900.0f};

/// Tells a layout when the screen has turned between upright and sideways.
class Orientation {
public:
    /// Whether the screen is held sideways, the first time asked and whenever that has changed
    /// since; none otherwise.
    std::optional<bool> Turned();

private:
    bool _known = false;
    bool _sideways = false;
};

/// An element at an anchor of its parent: `position` is where its pivot sits from the anchor.
RectTransform& Place(GameObject& object, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);
/// An element covering its whole parent.
RectTransform& Stretch(GameObject& object);
/// An empty element covering its parent, to show or hide what it holds at once.
GameObject& Group(Scene& scene, const std::string& name, GameObject& parent);
/// A label covering its parent: white letters with a darker edge, as on the candy buttons.
Text& Label(Scene& scene, GameObject& parent, std::string text, float fontSize);
/// A candy button centred at `position` from its anchor.
Button& MakeButton(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor,
                   Vec2 position, Vec2 size);

}  // namespace UiParts

}  // namespace rr::game
