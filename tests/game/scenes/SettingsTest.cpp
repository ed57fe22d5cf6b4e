/*
 * Works the settings column, the two mute switches and the sound sources by touch, in a scene
 * whose audio and haptics are null devices that record their calls. A tap opens the column, a tap
 * on an entry flips a switch, and the test then compares the controller, the saved record and the
 * picture on the button. To check that a switch lasts, the game is quit, which saves, and the
 * scene is loaded again. The unfolding takes time, so an entry is tapped only after the column has
 * come to rest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudio.h"
#include "engine/haptics/NullHaptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/feedback/HapticFeedbackController.h"
#include "game/feedback/SoundController.h"
#include "game/ui/DropdownController.h"
#include "tests/support/GameSceneFixture.h"

namespace rr::game {
namespace {

const HapticCall kSelection = HapticCall::Preset(HapticPreset::Selection);

// The game scene after its first level load, with the settings button at the top right.
class SettingsTest : public test::GameSceneTest {
protected:
    SettingsTest() { Frames(3); }

    // A cast to a reference throws std::bad_cast if the engine runs on another device, so a wrong
    // setup ends the test instead of passing a null on.
    NullHaptics& Haptics() { return dynamic_cast<NullHaptics&>(engine.haptics()); }
    NullAudio& Audio() { return dynamic_cast<NullAudio&>(engine.audio()); }
    Vec2 Anchored(const std::string& name) {
        return Find(name).GetComponent<RectTransform>()->AnchoredPosition();
    }
    std::string SoundPicture() {
        return Find("Sound Button").GetComponent<Button>()->Graphic()->sprite;
    }
    // Looked up afresh on each call, because a relaunch builds the scene again and a reference
    // kept from before it would point at the old controller.
    SoundController& Sound() { return *SoundController::Instance(); }
    HapticFeedbackController& Vibration() { return *HapticFeedbackController::Instance(); }
    // Quits the game (it saves) and starts it again from the save file.
    void Relaunch() {
        engine.Quit();
        engine.world().LoadScene(1);
    }
    // The wait lets the entries reach their resting places, so that a tap on one by name lands on
    // it.
    void Open() {
        Tap("Settings Button");
        Seconds(0.3f);
    }
};

TEST_F(SettingsTest, TheColumnUnfoldsFromUnderTheButtonAndHidesOnceFoldedBack) {
    const std::vector<std::string> entries = {"Sound Button", "Haptics Button"};
    for (const std::string& entry : entries) {
        EXPECT_FALSE(Shown(entry));
        EXPECT_EQ(Anchored(entry), Vec2(0.0f));
    }
    // Drops the calls made so far, so that the lists compared below hold only the pulses of this
    // test's own taps.
    Haptics().Clear();
    Tap("Settings Button");  // down, then up: the click
    for (const std::string& entry : entries)
        EXPECT_TRUE(Shown(entry)) << "shown at once";
    EXPECT_EQ(Haptics().Calls(), std::vector<HapticCall>{kSelection});
    // Read just after the tap, while the column is still moving. It is compared with both ends, 0
    // and -175, which shows a slide and not a jump.
    const float soundMidway = Anchored("Sound Button").y;
    EXPECT_LT(soundMidway, 0.0f);
    Seconds(0.3f);
    EXPECT_EQ(Anchored("Sound Button"), Vec2(0.0f, -175.0f));
    EXPECT_EQ(Anchored("Haptics Button"), Vec2(0.0f, -345.0f));
    EXPECT_GT(soundMidway, -175.0f);

    // Folding: down to the button, and hidden when there.
    Tap("Settings Button");
    // Still folding here: the entries must stay visible until they arrive, and the 0.2 s below
    // take them past the hide.
    Frames(5);
    EXPECT_TRUE(Shown("Sound Button"));
    EXPECT_GT(Anchored("Haptics Button").y, -345.0f);
    Seconds(0.2f);
    for (const std::string& entry : entries) {
        EXPECT_FALSE(Shown(entry));
        EXPECT_EQ(Anchored(entry), Vec2(0.0f));
    }
    EXPECT_EQ(Haptics().Calls(), (std::vector<HapticCall>{kSelection, kSelection}));
}

TEST_F(SettingsTest, OpenedAgainBeforeThePendingHideTheColumnStaysShown) {
    Open();
    Tap("Settings Button");
    Tap("Settings Button");  // 0.04 s into the fold
    // Long enough for the hide planned by the closing tap to have fallen due; if opening did not
    // cancel it, the entries would vanish here.
    Seconds(0.5f);
    EXPECT_TRUE(Shown("Sound Button"));
    EXPECT_TRUE(Shown("Haptics Button"));
    EXPECT_EQ(Anchored("Haptics Button"), Vec2(0.0f, -345.0f));
}

TEST_F(SettingsTest, ClosingAFoldedColumnDoesNothingAndALevelEndFoldsAnOpenOne) {
    auto& dropdown = *DropdownController::Instance();
    Haptics().Clear();
    // A closed menu must ignore the call: a pulse or a flipped state here would show at every
    // level end with the column folded.
    dropdown.CloseMenu();
    Frames(1);
    EXPECT_FALSE(dropdown.IsOpened());
    EXPECT_TRUE(Haptics().Calls().empty());

    Open();
    Game().CompleteGame();
    EXPECT_FALSE(dropdown.IsOpened());
    Seconds(0.3f);
    // Asks for the entry's own flag, so a hidden parent alone would not satisfy the check.
    EXPECT_FALSE(Find("Sound Button").ActiveSelf());
}

TEST_F(SettingsTest, TheSoundEntryMutesAndItsPictureAndTheSavedSwitchFollow) {
    EXPECT_EQ(SoundPicture(), "sound_on");
    Open();
    Tap("Sound Button");
    EXPECT_TRUE(Sound().mute);
    EXPECT_TRUE(Game().GetGameData().audioMuted);
    EXPECT_EQ(SoundPicture(), "sound_off");

    // The switch comes back on the first frame and the picture follows on the second, so a check
    // of the picture after one frame would be too early.
    Relaunch();
    Frames(1);
    EXPECT_TRUE(Sound().mute) << "restored from the save file on the first frame";
    Frames(1);
    EXPECT_EQ(SoundPicture(), "sound_off") << "drawn from the second frame on";

    Open();
    Tap("Sound Button");
    EXPECT_FALSE(Sound().mute);
    EXPECT_EQ(SoundPicture(), "sound_on");
    Relaunch();
    Frames(2);
    EXPECT_FALSE(Sound().mute);
}

// The pulse belongs to the press and the switch to the release. Turning haptics off is therefore
// felt, as the press still finds them on, and is followed by a stop; turning them on is silent.
TEST_F(SettingsTest, TheHapticsEntryIsFeltWhenTurnedOffNotOnAndItsIconFollows) {
    Open();
    EXPECT_TRUE(Shown("Haptics Icon"));
    Seconds(0.1f);
    Haptics().Clear();
    Tap("Haptics Button");
    EXPECT_TRUE(Vibration().mute);
    EXPECT_TRUE(Game().GetGameData().hapticMuted);
    EXPECT_FALSE(Shown("Haptics Icon"));
    EXPECT_EQ(Haptics().Calls(), (std::vector<HapticCall>{kSelection, HapticCall::Stop()}));

    // Restored before the icon is first drawn, whichever first frame runs first.
    Relaunch();
    Open();
    EXPECT_TRUE(Vibration().mute);
    EXPECT_FALSE(Shown("Haptics Icon"));

    Seconds(0.1f);
    Haptics().Clear();
    Tap("Haptics Button");
    EXPECT_FALSE(Vibration().mute);
    EXPECT_TRUE(Shown("Haptics Icon"));
    EXPECT_TRUE(Haptics().Calls().empty()) << "the press came while haptics were still off";
}

TEST_F(SettingsTest, ALevelLoadSilencesEverySourceLoopsIncluded) {
    AudioSource& loop = Sound().PlayLoopAudio(AudioClip::Load("sounds/chime.ogg"), 0.0f, 0.2f);
    Sound().PlayAudio(AudioClip::Load("sounds/chime.ogg"), 0.0f, 0.2f);
    Frames(5);
    ASSERT_TRUE(loop.IsPlaying());
    // Makes sure both sounds reached the device; with nothing playing, the silence checked at the
    // end would prove nothing.
    ASSERT_EQ(Audio().Plays().size(), 2u);

    // The one-shot could run out by itself, but a loop ends only when it is stopped, so the loop
    // is what tests the level load.
    Game().RestartLevel();
    Frames(2);
    for (const Ref<AudioSource>& source : Sound().AudioSources)
        EXPECT_FALSE(source->IsPlaying()) << source->gameObject().Name();
}

}  // namespace
}  // namespace rr::game
