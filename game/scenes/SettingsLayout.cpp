#include "game/scenes/SettingsLayout.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/scenes/UiParts.h"
#include "game/ui/DropdownController.h"
#include "game/ui/DropdownHaptic.h"
#include "game/ui/DropdownSound.h"

namespace rr::game {
namespace {

using UiParts::Place;

constexpr Vec2 kTopRight{1.0f, 1.0f};
constexpr Vec2 kSettingsPlace{-115.0f, -145.0f};
// A thumb-sized button on a phone: about 50 CSS pixels on a 360-pixel-wide screen.
constexpr Vec2 kEntrySize{150.0f, 150.0f};
// The entries' heights under the settings button once the column is open.
constexpr float kEntryHeights[] = {-175.0f, -345.0f};
constexpr float kFoldSeconds = 0.25f;

// A round candy button whose sprite carries its icon.
Button& MakeButton(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor,
                   Vec2 position, const std::string& sprite) {
    GameObject& object = scene.CreateObject(name, &parent);
    Place(object, anchor, Vec2(0.5f), position, kEntrySize);
    object.AddComponent<Image>().sprite = sprite;
    return object.AddComponent<Button>();
}

}  // namespace

DropdownController& BuildSettings(Scene& scene, GameObject& inGameUI) {
    // The column first, so that the settings button is drawn over the entries it unfolds.
    GameObject& column = scene.CreateObject("Settings Menu", &inGameUI);
    Place(column, kTopRight, Vec2(0.5f), kSettingsPlace, kEntrySize);
    // A speaker, on or struck through.
    Button& sound =
        MakeButton(scene, "Sound Button", column, Vec2(0.5f), {0.0f, kEntryHeights[0]}, "sound_on");
    // A phone that shakes while haptics are on: the shaking phone drawn over the still one.
    Button& haptics = MakeButton(scene, "Haptics Button", column, Vec2(0.5f),
                                 {0.0f, kEntryHeights[1]}, "haptics_button");
    GameObject& icon = scene.CreateObject("Haptics Icon", &haptics.gameObject());
    Place(icon, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), kEntrySize);
    auto& iconImage = icon.AddComponent<Image>();
    iconImage.sprite = "haptics";
    iconImage.raycastTarget = false;
    Button& settings =
        MakeButton(scene, "Settings Button", inGameUI, kTopRight, kSettingsPlace, "settings");

    auto& dropdown = column.AddComponent<DropdownController>();
    dropdown._dropdownButton = &settings;
    dropdown._buttons = {&sound, &haptics};
    dropdown._animationDuration = kFoldSeconds;
    // The entries' own objects are hidden while the column is folded: their components sit on
    // the column, which always runs.
    auto& soundEntry = column.AddComponent<DropdownSound>();
    soundEntry._soundButton = &sound;
    soundEntry._soundOn = "sound_on";
    soundEntry._soundOff = "sound_off";
    auto& hapticsEntry = column.AddComponent<DropdownHaptic>();
    hapticsEntry._hapticButton = &haptics;
    hapticsEntry.hapticImage = &icon;
    return dropdown;
}

}  // namespace rr::game
