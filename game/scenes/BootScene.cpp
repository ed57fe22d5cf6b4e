/*
 * Builds the loading screen as a tree of objects under one canvas, then hands the parts that
 * change to a LoadingScene component. Two helpers place everything: one pins a fixed-size box to a
 * point of its parent, the other fills the parent. Creation order matters, since later siblings
 * are drawn over earlier ones: the background comes first and the damaged data screen last.
 */
#include "game/scenes/BootScene.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LoadingScene.h"

namespace rr::game {
namespace {

// An element under `parent` anchored at one point of the parent's rectangle, of a fixed size.
GameObject& Element(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor,
                    Vec2 size) {
    GameObject& object = scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchor(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(Vec2(0.0f));
    return object;
}

// An element that fills its parent's rectangle.
GameObject& Stretched(Scene& scene, const std::string& name, GameObject& parent) {
    GameObject& object = scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    // With the anchors on opposite corners, the size delta is added to the parent's size, so zero
    // matches the parent exactly at any resolution.
    rect.SetAnchors(Vec2(0.0f), Vec2(1.0f));
    rect.SetSizeDelta(Vec2(0.0f));
    rect.SetAnchoredPosition(Vec2(0.0f));
    return object;
}

// A plain screen over the whole canvas, hidden until the game scene cannot be loaded.
GameObject& BuildDamagedDataScreen(Scene& scene, GameObject& canvas) {
    GameObject& screen = Stretched(scene, "Damaged Data", canvas);
    screen.AddComponent<Image>().color = {0.98f, 0.86f, 0.90f, 1};
    const Color plum = {0.35f, 0.16f, 0.27f, 1.0f};

    // At the reference height of 1920 the two anchors lie 0.12 * 1920 = 230.4 units apart. With
    // centred pivots the boxes take 130 + 100 = 230 of that, so a taller box here would overlap
    // the advice.
    auto& title =
        Element(scene, "Title", screen, {0.5f, 0.56f}, {900.0f, 260.0f}).AddComponent<Text>();
    title.text = "The game's data is damaged";
    title.fontSize = 96.0f;
    title.color = plum;

    auto& advice =
        Element(scene, "Advice", screen, {0.5f, 0.44f}, {860.0f, 200.0f}).AddComponent<Text>();
    advice.text = "The game cannot start. Installing it again should put it right.";
    advice.fontSize = 52.0f;
    advice.color = plum;

    // Hiding the parent hides both texts with it, so showing the screen again takes one call.
    screen.SetActive(false);
    return screen;
}

}  // namespace

void BuildBootScene(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    // Authored for a 1080 x 1920 portrait screen, like the game's own screens.
    canvas.AddComponent<Canvas>().SetReferenceResolution({1080.0f, 1920.0f});

    Stretched(scene, "Background", canvas).AddComponent<Image>().color = {0.98f, 0.86f, 0.90f, 1};

    GameObject& bar = Element(scene, "Loading Bar", canvas, {0.5f, 0.3f}, {700.0f, 48.0f});
    auto& track = bar.AddComponent<Image>();
    track.color = {1.0f, 1.0f, 1.0f, 0.7f};
    track.sprite = "rounded";
    auto& fill = Stretched(scene, "Fill", bar).AddComponent<Image>();
    fill.color = {1.0f, 0.435f, 0.639f, 1.0f};
    fill.sprite = "rounded";
    // The fill is stretched over the whole track, so its fill amount alone sets how much of the
    // bar shows; it starts empty.
    fill.SetFillAmount(0.0f);

    GameObject& label = Element(scene, "Loading Text", canvas, {0.5f, 0.36f}, {600.0f, 80.0f});
    auto& text = label.AddComponent<Text>();
    text.text = "Loading";
    text.fontSize = 64.0f;
    text.color = {0.35f, 0.16f, 0.27f, 1.0f};

    GameObject& title = Element(scene, "Title", canvas, {0.5f, 0.58f}, {1000.0f, 200.0f});
    auto& name = title.AddComponent<Text>();
    name.text = "Runway Rope";
    name.fontSize = 150.0f;
    name.color = {1.0f, 0.435f, 0.639f, 1.0f};
    name.outlineColor = {1.0f, 1.0f, 1.0f, 1.0f};

    auto& loading = scene.CreateObject("Loading").AddComponent<LoadingScene>();
    loading.fillBar = &fill;
    loading.loadingText = &text;
    // Made after its siblings, so its opaque image covers the title and the bar once it is active.
    loading.damagedDataScreen = &BuildDamagedDataScreen(scene, canvas);
}

}  // namespace rr::game
