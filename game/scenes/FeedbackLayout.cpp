#include "game/scenes/FeedbackLayout.h"

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentError.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/board/ItemController.h"
#include "game/core/GameController.h"
#include "game/feedback/HapticFeedbackController.h"
#include "game/feedback/SoundController.h"
#include "game/rope/Anchor.h"
#include "game/ui/MoneyParticleController.h"
#include "game/ui/PurchaseRefusal.h"

namespace rr::game {
namespace {

// Enough for a merge, a purchase and a few coins at once; the pool grows past it if need be.
constexpr int kAudioSources = 4;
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

}  // namespace

void BuildFeedback(Scene& scene, ItemController& items, Anchor& anchor) {
    GameObject& sound = scene.CreateObject("SoundController");
    for (int i = 1; i <= kAudioSources; ++i)
        scene.CreateObject("Audio Source " + std::to_string(i), &sound).AddComponent<AudioSource>();
    sound.AddComponent<SoundController>();
    scene.CreateObject("HapticFeedbackController").AddComponent<HapticFeedbackController>();
    BuildCues(scene, items, anchor);
}

}  // namespace rr::game
