#include "game/scenes/FeedbackLayout.h"

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentError.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/feedback/HapticFeedbackController.h"
#include "game/feedback/SoundController.h"

namespace rr::game {
namespace {

// Enough for a merge, a purchase and a few coins at once; the pool grows past it if need be.
constexpr int kAudioSources = 4;

// A clip of the content folder; a broken or missing one is reported and its cue stays silent.
std::shared_ptr<const AudioClip> LoadClip(const char* file) {
    try {
        return AudioClip::Load(file);
    } catch (const ContentError& error) {
        Log::Error(error.what());
        return nullptr;
    }
}

}  // namespace

FeedbackCues BuildFeedback(Scene& scene) {
    GameObject& sound = scene.CreateObject("SoundController");
    for (int i = 1; i <= kAudioSources; ++i)
        scene.CreateObject("Audio Source " + std::to_string(i), &sound).AddComponent<AudioSource>();
    sound.AddComponent<SoundController>();
    scene.CreateObject("HapticFeedbackController").AddComponent<HapticFeedbackController>();
    return FeedbackCues{
        .merge = {LoadClip("sounds/pop.ogg"), 0.5f, &HapticFeedbackController::VibrateMedium},
        .purchase = {LoadClip("sounds/click.ogg"), 0.4f, &HapticFeedbackController::VibrateLight},
        .attach = {LoadClip("sounds/attach.ogg"), 0.5f, &HapticFeedbackController::VibrateSoft},
        .coin = {LoadClip("sounds/coin.ogg"), 0.3f, &HapticFeedbackController::VibrateLight},
        .win = {LoadClip("sounds/chime.ogg"), 0.6f, &HapticFeedbackController::VibrateSuccess},
        // Heard only: a refusal is not worth a buzz.
        .refused = {LoadClip("sounds/refuse.ogg"), 0.35f, nullptr},
    };
}

}  // namespace rr::game
