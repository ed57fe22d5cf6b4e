/*
 * Creates positioned UI elements and reports when the screen turns. Place and Stretch add the
 * RectTransform that sets an element in its parent; Group, Label and MakeButton create a child
 * object and position it through one of those two. Orientation stands apart and remembers its last
 * answer between calls.
 */
#include "game/scenes/UiParts.h"

#include <utility>

#include "engine/app/Engine.h"
#include "engine/camera/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace rr::game::UiParts {

std::optional<bool> Orientation::Turned() {
    const Screen& screen = Engine::Current().screen();
    const bool sideways = screen.Width() > screen.Height();
    // An answer uses up the change, so each layout needs its own Orientation. 1080x1920 first
    // gives false, then none until the width exceeds the height; a square screen counts as
    // upright.
    if (_known && sideways == _sideways)
        return std::nullopt;
    _known = true;
    _sideways = sideways;
    return sideways;
}
namespace {

constexpr Color kButtonEdge{0.55f, 0.16f, 0.33f, 1.0f};  // outline of white text on buttons

}  // namespace

RectTransform& Place(GameObject& object, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchor(anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    // Set last, since changing the anchor can shift the anchored position.
    rect.SetAnchoredPosition(position);
    return rect;
}

RectTransform& Stretch(GameObject& object) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(Vec2(0.0f), Vec2(1.0f));
    rect.SetSizeDelta(Vec2(0.0f));
    rect.SetAnchoredPosition(Vec2(0.0f));
    return rect;
}

GameObject& Group(Scene& scene, const std::string& name, GameObject& parent) {
    GameObject& group = scene.CreateObject(name, &parent);
    Stretch(group);
    return group;
}

Text& Label(Scene& scene, GameObject& parent, std::string text, float fontSize) {
    // OrientationLayout finds "Tap To Play Text" by this derived name, so changing the suffix
    // would silently drop its sideways place.
    GameObject& object = scene.CreateObject(parent.Name() + " Text", &parent);
    Stretch(object);
    auto& label = object.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.outlineColor = kButtonEdge;
    return label;
}

Button& MakeButton(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor,
                   Vec2 position, Vec2 size) {
    GameObject& object = scene.CreateObject(name, &parent);
    Place(object, anchor, Vec2(0.5f), position, size);
    auto& image = object.AddComponent<Image>();
    image.color = Color(1.0f);
    image.sprite = "button";
    return object.AddComponent<Button>();
}

}  // namespace rr::game::UiParts
