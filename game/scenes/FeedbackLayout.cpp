#include "game/scenes/FeedbackLayout.h"
#include "game/scenes/UiParts.h"

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentError.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/board/ItemController.h"
#include "game/core/GameController.h"
#include "game/feedback/HapticFeedbackController.h"
#include "game/feedback/SoundController.h"
#include "game/rope/Anchor.h"
#include "game/ui/DropdownController.h"
#include "game/ui/DropdownHaptic.h"
#include "game/ui/DropdownSound.h"
#include "game/ui/MoneyParticleController.h"
#include "game/ui/PurchaseRefusal.h"

namespace rr::game {
namespace {

using UiParts::Place;

// Enough for a merge, a purchase and a few coins at once; the pool grows past it if need be.
constexpr int kAudioSources = 4;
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

// A game event as the player hears and feels it.
struct Cue {
    std::shared_ptr<const AudioClip> clip;
    float volume = 0.5f;
    void (HapticFeedbackController::*haptic)() = nullptr;

    void Play() const {
        Sound();
        Vibrate();
    }
    void Sound() const {
        if (const Ref<SoundController> sound = SoundController::Instance(); sound && clip)
            sound->PlayAudio(clip, 0.0f, volume);
    }
    void Vibrate() const {
        const Ref<HapticFeedbackController> haptics = HapticFeedbackController::Instance();
        if (haptics && haptic)
            (haptics.Get()->*haptic)();
    }
};

// Plays the cues of the game's events: a pop on a merge, a click on a purchase, a soft thump
// as the rope attaches, a coin for each coin reaching the counter (felt once per payment), a
// chime when the level is won, a soft low "uh-uh" when a purchase is refused.
class FeedbackCues : public Component {
public:
    void OnFirstFrame() override {
        const auto play = [](const Cue& cue) { return [cue](auto&&...) { cue.Play(); }; };
        if (const Ref<GameController> game = GameController::Request()) {
            game->onMoneySpent.AddListener(*this, play(purchase));
            game->onComplete.AddListener(*this, play(win));
        }
        if (items)
            items->onItemMerged.AddListener(*this, play(merge));
        if (anchor)
            anchor->onAttached.AddListener(*this, play(attach));
        if (refusal)
            refusal->onRefused.AddListener(*this, play(refused));
        if (const Ref<MoneyParticleController> money = MoneyParticleController::Instance())
            // Every coin is heard; a buzz for each would drown the other haptics, so only the
            // coin that pays its burst is felt.
            money->onCoinArrived.AddListener(*this, [cue = coin](bool pays) {
                cue.Sound();
                if (pays)
                    cue.Vibrate();
            });
    }

    Cue merge;
    Cue purchase;
    Cue attach;
    Cue coin;
    Cue win;
    Cue refused;
    Ref<ItemController> items;
    Ref<PurchaseRefusal> refusal;
    Ref<Anchor> anchor;
};

// A clip of the content folder; a broken or missing one is reported and its cue stays silent.
std::shared_ptr<const AudioClip> LoadClip(const char* file) {
    try {
        return AudioClip::Load(file);
    } catch (const ContentError& error) {
        Log::Error(error.what());
        return nullptr;
    }
}

void BuildCues(Scene& scene, ItemController& items, Anchor& anchor) {
    auto& cues = scene.CreateObject("FeedbackCues").AddComponent<FeedbackCues>();
    cues.merge = {LoadClip("sounds/pop.ogg"), 0.5f, &HapticFeedbackController::VibrateMedium};
    cues.purchase = {LoadClip("sounds/click.ogg"), 0.4f, &HapticFeedbackController::VibrateLight};
    cues.attach = {LoadClip("sounds/attach.ogg"), 0.5f, &HapticFeedbackController::VibrateSoft};
    cues.coin = {LoadClip("sounds/coin.ogg"), 0.3f, &HapticFeedbackController::VibrateLight};
    cues.win = {LoadClip("sounds/chime.ogg"), 0.6f, &HapticFeedbackController::VibrateSuccess};
    // Heard only: a refusal is not worth a buzz.
    cues.refused = {LoadClip("sounds/refuse.ogg"), 0.35f, nullptr};
    cues.items = &items;
    cues.refusal = items._refusal;
    cues.anchor = &anchor;
}

// Folds the settings column when a level ends, so the next level starts with it closed.
class CloseSettingsAtLevelEnd : public Component {
public:
    void OnFirstFrame() override {
        const Ref<GameController> game = GameController::Request();
        if (!game)
            return;
        const auto close = [] {
            if (const Ref<DropdownController> dropdown = DropdownController::Instance())
                dropdown->CloseMenu();
        };
        game->onComplete.AddListener(*this, close);
        game->onFail.AddListener(*this, close);
    }
};

void BuildSettings(Scene& scene, GameObject& inGameUI) {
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
    scene.CreateObject("CloseSettingsAtLevelEnd").AddComponent<CloseSettingsAtLevelEnd>();
}

}  // namespace

void BuildFeedback(Scene& scene, GameObject& inGameUI, ItemController& items, Anchor& anchor) {
    GameObject& sound = scene.CreateObject("SoundController");
    for (int i = 1; i <= kAudioSources; ++i)
        scene.CreateObject("Audio Source " + std::to_string(i), &sound).AddComponent<AudioSource>();
    sound.AddComponent<SoundController>();
    scene.CreateObject("HapticFeedbackController").AddComponent<HapticFeedbackController>();
    BuildCues(scene, items, anchor);
    BuildSettings(scene, inGameUI);
}

}  // namespace rr::game
