/*
 * Plays the game on backends that record sounds and haptics instead of producing them, and
 * compares the records with exact lists, so an extra, missing or misplaced cue fails. A test
 * starts the game, clears what the start itself recorded, acts by touch or by a direct call, and
 * then reads both records. Clearing must come after Start, or cues from the start would be counted
 * too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/NullAudio.h"
#include "engine/content/Content.h"
#include "engine/haptics/NullHaptics.h"
#include "game/ui/MoneyParticleController.h"
#include "tests/support/BoardFixture.h"
#include "tests/support/TempDir.h"

namespace rr::game {
namespace {

// What the player heard and felt, in order: a clip's name or a preset's number.
class FeedbackCuesTest : public test::BoardTest {
protected:
    void Clear() {
        Audio().Clear();
        Haptics().Clear();
    }
    // The voice is set to 0 in a copy, so plays can be compared with expected ones by clip, loop
    // flag and volume without knowing which voice played them.
    std::vector<AudioPlay> Heard() {
        std::vector<AudioPlay> plays = Audio().Plays();
        for (AudioPlay& play : plays)
            play.voice = 0;
        return plays;
    }
    const std::vector<HapticCall>& Felt() { return Haptics().Calls(); }
    // The cast is to a reference, so a backend of another type throws instead of giving a null.
    NullAudio& Audio() { return dynamic_cast<NullAudio&>(engine.audio()); }
    NullHaptics& Haptics() { return dynamic_cast<NullHaptics&>(engine.haptics()); }
    void TapNamed(const std::string& name) { Tap(ScreenXY(Find(name))); }
};

TEST_F(FeedbackCuesTest, AMergePops) {
    Start(
        RecordWith({{ItemType::Adder, 1, SlotPosition(1)}, {ItemType::Adder, 1, SlotPosition(2)}}));
    Clear();
    DragTo(*ItemIn(1), SlotPosition(2));
    // Two items of rank 1 make one of rank 2, which proves the merge happened before its cues are
    // judged.
    ASSERT_EQ(ItemIn(2)->ItemData()->Rank, 2);
    EXPECT_EQ(Heard(), (std::vector<AudioPlay>{{0, "sounds/pop.ogg", false, 0.5f}}));
    EXPECT_EQ(Felt(), std::vector<HapticCall>{HapticCall::Preset(HapticPreset::MediumImpact)});
}

TEST_F(FeedbackCuesTest, EveryPurchaseClicksAndARefusedOneIsOnlyHeardSoftly) {
    // With no money both purchases below must be refused.
    Start(RecordWith({}, 0));
    Clear();
    Buy();
    TapNamed("Length Button");
    Frames(5);
    const AudioPlay refused{0, "sounds/refuse.ogg", false, 0.35f};
    EXPECT_EQ(Heard(), (std::vector<AudioPlay>{refused, refused}));
    EXPECT_TRUE(Felt().empty());
    // Drops the refusals, so the lists below hold the paid purchases alone.
    Clear();

    Game().AddMoney(100000);
    Buy();
    Frames(5);
    TapNamed("Length Button");
    Frames(5);
    const AudioPlay click{0, "sounds/click.ogg", false, 0.4f};
    EXPECT_EQ(Heard(), (std::vector<AudioPlay>{click, click}));
    const HapticCall light = HapticCall::Preset(HapticPreset::LightImpact);
    EXPECT_EQ(Felt(), (std::vector<HapticCall>{light, light}));
}

TEST_F(FeedbackCuesTest, EveryCoinReachingTheCounterIsHeardAndEachPaymentFelt) {
    Start();
    auto& money = *MoneyParticleController::Instance();
    Clear();
    for (int burst = 0; burst < 2; ++burst) {
        money.BurstTest();
        Frames(150);
    }
    // Makes sure the bursts have paid before their cues are counted.
    ASSERT_EQ(Record().money, 104);
    // One sound per coin over both bursts: a burst of 10 coins would give 20 sounds, yet only two
    // impacts.
    const std::vector<AudioPlay> coins(static_cast<size_t>(2 * money.burstCount),
                                       {0, "sounds/coin.ogg", false, 0.3f});
    EXPECT_EQ(Heard(), coins);
    const HapticCall light = HapticCall::Preset(HapticPreset::LightImpact);
    EXPECT_EQ(Felt(), (std::vector<HapticCall>{light, light}));
}

TEST_F(FeedbackCuesTest, TheWinScreenChimes) {
    Start();
    Frames(3);  // past the haptics' spacing from the start
    Clear();
    Game().CompleteGame();
    Frames(1);
    EXPECT_EQ(Heard(), (std::vector<AudioPlay>{{0, "sounds/chime.ogg", false, 0.6f}}));
    EXPECT_EQ(Felt(), std::vector<HapticCall>{HapticCall::Preset(HapticPreset::Success)});
}

TEST_F(FeedbackCuesTest, AMissingClipIsReportedAndOnlyItsSoundIsLost) {
    // The game's content without its pop.
    test::TempDir content;
    // Works on a temporary copy, so the clip is removed there and the real content stays whole.
    std::filesystem::copy(Content::Folder(), content.Path(),
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(content.Path() / "sounds" / "pop.ogg");
    const std::string shipped = Content::Folder();
    Content::SetFolder(content.Path().string());
    std::vector<std::string> errors;
    // Subscribed before Start, so an error raised while the scene loads is caught as well.
    const int id =
        Log::Subscribe([&](const std::string& message, const std::string&, LogType type) {
            if (type == LogType::Error)
                errors.push_back(message);
        });

    Start(
        RecordWith({{ItemType::Adder, 1, SlotPosition(1)}, {ItemType::Adder, 1, SlotPosition(2)}}));
    Clear();
    DragTo(*ItemIn(1), SlotPosition(2));
    // The listener writes to a local list, so it has to go before the test ends.
    Log::Unsubscribe(id);
    // The folder is shared by the whole process. It is put back ahead of the assertions, because a
    // failing ASSERT returns at once and would leave later tests with the incomplete content.
    Content::SetFolder(shipped);

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("sounds/pop.ogg"), std::string::npos) << errors[0];
    // The merge and its impact go on as usual without the clip.
    EXPECT_EQ(ItemIn(2)->ItemData()->Rank, 2);
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(Felt(), std::vector<HapticCall>{HapticCall::Preset(HapticPreset::MediumImpact)});
}

TEST_F(FeedbackCuesTest, MutedTheGameIsSilentAndStill) {
    // The money lets the purchase succeed, so the silence comes from muting and not from a lack of
    // events: a merge, a purchase and a win all take place.
    GameData record = RecordWith(
        {{ItemType::Adder, 1, SlotPosition(1)}, {ItemType::Adder, 1, SlotPosition(2)}}, 100000);
    record.audioMuted = true;
    record.hapticMuted = true;
    Start(record);
    Clear();
    DragTo(*ItemIn(1), SlotPosition(2));
    Buy();
    Game().CompleteGame();
    Frames(5);
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(Felt().empty());
}

}  // namespace
}  // namespace rr::game
