/*
 * Checks tweens and sequences by driving a real engine frame by frame and comparing transforms and
 * callback counts with values worked out by hand. The fixture holds one engine and one scene; a
 * test creates objects in that scene, starts tweens through the static Tweens calls and lets Play
 * tick the engine, which is what moves the tweens on. Nothing waits for the wall clock, so half a
 * second of play is just 25 ticks. Callbacks write to locals of the test body, so the ticks that
 * fire them must happen while those locals are alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

namespace rr {
namespace {

// The fixed step of simulated time, in seconds. Played times are chosen as multiples of it: 0.5 s
// is 25 frames and 0.36 s is 18, so an expected value falls exactly on a frame.
constexpr float kFrame = 0.02f;

class TweenTest : public ::testing::Test {
protected:
    TweenTest() : scene(engine.world().CreateScene("Tweens")) {}

    // Plays `seconds` of frames of kFrame.
    void Play(float seconds) {
        // Adding 0.5 rounds to the nearest frame. A float quotient such as 2.46 / 0.02 may land
        // just under 123, and a plain cast would then play one frame too few.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i)
            engine.Tick(kFrame);
    }
    Transform& NewObject(Vec3 position = Vec3(0.0f)) {
        GameObject& object = scene.CreateObject("object");
        object.transform().SetPosition(position);
        return object.transform();
    }

    // Declared before the scene reference because members are initialised in declaration order and
    // the constructor takes the scene from this engine.
    Engine engine;
    Scene& scene;
};

// For values reached partway, where summed frame times leave a small rounding error. Tests switch
// to exact equality where the end value itself has to be written.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TweenTest, MovesToItsEndOverItsDurationAndCompletesOnce) {
    Transform& t = NewObject({0, 0, 0});
    int completions = 0;
    Tween tween =
        Tweens::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Play(0.5f);
    ExpectNear(t.Position(), {5, 0, 0});
    EXPECT_TRUE(tween.IsActive());
    Play(0.5f);
    // Compared exactly, unlike the halfway point: the last frame must land on the end value,
    // whatever error fifty additions of 0.02 have built up.
    EXPECT_EQ(t.Position(), Vec3(10, 0, 0));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tween.IsComplete());
    Play(0.5f);
    EXPECT_EQ(completions, 1);
    // A finished tween no longer counts as active, even though the handle can still be asked
    // whether it completed.
    EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, ValueAtATimeMatchesWhatPlayingShows) {
    Transform& t = NewObject({0, 0, 0});
    Tween tween = Tweens::Move(t, {0, 4, 0}, 1.0f);
    // No ease is set, so the prediction uses kDefaultEase. ValueAt must give the value for 0.36 s
    // before a single frame has run, and 18 frames later the transform must show the same.
    const Vec3 predicted = tween.ValueAt<Vec3>(0.36f);
    ExpectNear(predicted, {0, 4 * EaseValue(kDefaultEase, 0.36f), 0});
    EXPECT_EQ(t.Position(), Vec3(0.0f));  // asking plays nothing
    Play(0.36f);
    ExpectNear(t.Position(), predicted);
}

TEST_F(TweenTest, ReadsItsStartValueWhenItsDelayIsOver) {
    Transform& t = NewObject({0, 0, 0});
    Tweens::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Play(0.4f);
    EXPECT_EQ(t.Position(), Vec3(0.0f));
    t.SetPosition({4, 0, 0});  // moved during the delay: the tween starts from here
    // 1.0 s has now been played, 0.5 s of it after the delay. From the new start 4 the tween is
    // halfway to 10: 4 + 6 * 0.5 = 7. Reading the start at creation would give 5.
    Play(0.6f);
    ExpectNear(t.Position(), {7, 0, 0});
    Play(0.5f);
    EXPECT_EQ(t.Position(), Vec3(10, 0, 0));
}

TEST_F(TweenTest, LoopsRestartOrGoThereAndBack) {
    struct Case {
        int loops;
        LoopType type;
        float time;
        float progress;
    };
    // Loops last one second here. Yoyo runs odd-numbered loops, counted from zero, backwards: at
    // 1.25 s it is a quarter into loop 1, so the progress is 1 - 0.25 = 0.75, and 7.25 s in loop 7
    // gives the same. At the total time the result is the end of the last loop, so two Restart
    // loops give 1 at 2.0 s and not 0, while two Yoyo loops give 0.
    const Case cases[] = {
        {2, LoopType::Restart, 0.5f, 0.5f}, {2, LoopType::Restart, 1.25f, 0.25f},
        {2, LoopType::Restart, 2.0f, 1.0f}, {2, LoopType::Yoyo, 1.25f, 0.75f},
        {2, LoopType::Yoyo, 2.0f, 0.0f},    {3, LoopType::Yoyo, 3.0f, 1.0f},
        {-1, LoopType::Yoyo, 7.25f, 0.75f}, {-1, LoopType::Restart, 100.5f, 0.5f},
    };
    Transform& t = NewObject();
    for (const Case& c : cases) {
        Tween tween = Tweens::Move(t, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
        tween.SetLoops(c.loops, c.type);
        EXPECT_NEAR(tween.ProgressAt(c.time), c.progress, 1e-5f)
            << c.loops << " loops, time " << c.time;
        // No frame is played in this test. Killing the tween keeps the cases from piling up on the
        // one shared transform.
        tween.Kill();
    }
}

TEST_F(TweenTest, CompletesAfterItsLastLoopAndNeverWhenEndless) {
    Transform& t = NewObject();
    int yoyoDone = 0;
    int endlessDone = 0;
    Tweens::ScaleTo(t, Vec3(2.0f), 0.5f).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
        ++yoyoDone;
    });
    Tween endless =
        Tweens::Move(t, {1, 0, 0}, 0.1f).SetLoops(-1).OnComplete([&] { ++endlessDone; });
    // Two yoyo loops of 0.5 s end at 1.0 s, so 0.9 s is still inside the way back and the callback
    // must not have run, not even for the first loop.
    Play(0.9f);
    EXPECT_EQ(yoyoDone, 0);
    Play(0.1f);
    EXPECT_EQ(yoyoDone, 1);
    EXPECT_EQ(t.LocalScale(), Vec3(1.0f));  // there and back
    // Fifty more loops of 0.1 s pass without the endless tween reporting completion.
    Play(5.0f);
    EXPECT_EQ(endlessDone, 0);
    EXPECT_TRUE(endless.IsActive());
}

TEST_F(TweenTest, SpeedBasedDurationIsDistanceOverSpeed) {
    Transform& t = NewObject({0, 0, 0});
    int done = 0;
    // With SetSpeedBased the last argument of Move is a speed, not a duration: 10 units at 4 per
    // second take 2.5 s.
    Tween tween = Tweens::Move(t, {0, 0, 10}, 4.0f).SetSpeedBased().SetEase(Ease::Linear);
    tween.OnComplete([&] { ++done; });
    // One frame is played before asking for the duration, since the distance depends on the start
    // value, which the tween reads when it starts.
    Play(kFrame);
    EXPECT_FLOAT_EQ(tween.Duration(), 2.5f);
    // This brings the total to 2.48 s, or 124 frames, one short of the end. The next frame is the
    // 125th and reaches 2.5 s.
    Play(2.48f - kFrame);
    EXPECT_EQ(done, 0);
    Play(kFrame);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t.Position(), Vec3(0, 0, 10));
}

TEST_F(TweenTest, ZeroDistanceAtASpeedCompletesAtItsFirstUpdateAndChainsTheNextFrame) {
    Transform& t = NewObject({3, 3, 0});
    std::vector<long> frames;
    Tweens::Move(t, {3, 3, 0}, 5.0f).SetSpeedBased().OnComplete([&] {
        frames.push_back(engine.time().FrameCount());
        // Started from inside a completion callback. It has no duration, but must wait for the
        // next frame for its first update, which is why the expected frames are 1 and 2 and not 1
        // twice. The third frame played shows that neither callback runs again.
        Tweens::Move(t, {0, 0, 0}, 0.0f).OnComplete([&] {
            frames.push_back(engine.time().FrameCount());
        });
    });
    Play(3 * kFrame);
    EXPECT_EQ(frames, (std::vector<long>{1, 2}));
    EXPECT_EQ(t.Position(), Vec3(0.0f));
}

TEST_F(TweenTest, ASpeedOfZeroIsReportedAndJumpsToTheEnd) {
    // The log is static and outlives the test, so echo and subscription are both undone before the
    // assertions: a failing ASSERT returns at once and would otherwise leave them changed for
    // later tests. The listener also refers to a local vector.
    Log::SetEcho(false);
    std::vector<std::string> errors;
    const int id = Log::Subscribe([&](const std::string& message, const std::string&, LogType) {
        errors.push_back(message);
    });
    Transform& t = NewObject({0, 0, 0});
    Tweens::Move(t, {1, 0, 0}, 0.0f).SetSpeedBased();
    Play(kFrame);
    Log::Unsubscribe(id);
    Log::SetEcho(true);
    EXPECT_EQ(t.Position(), Vec3(1, 0, 0));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("speed"), std::string::npos);
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCompleting) {
    Transform& t = NewObject({0, 0, 0});
    int done = 0;
    Tween tween = Tweens::Move(t, {10, 0, 0}, 1.0f).OnComplete([&] { ++done; });
    Play(0.5f);
    // The position is recorded rather than calculated, because the default ease decides where half
    // the duration leads.
    const Vec3 stopped = t.Position();
    tween.Kill();
    Play(1.0f);
    EXPECT_EQ(t.Position(), stopped);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(tween.IsActive());
    // A killed tween is neither active nor complete, so a caller can tell it from one that ran to
    // its end.
    EXPECT_FALSE(tween.IsComplete());
}

TEST_F(TweenTest, KillByIdentifierKillsOnlyThatIdentifier) {
    Transform& t = NewObject();
    int done = 0;
    // One counter is shared by the four tweens, so the final count of 1 shows that just the tween
    // with the untouched identifier completed.
    auto count = [&] { ++done; };
    Tween a = Tweens::Move(t, {1, 0, 0}, 1.0f).SetId("MenuAnimation").OnComplete(count);
    Tween b = Tweens::ScaleTo(t, Vec3(2.0f), 1.0f).SetId("MenuAnimation").OnComplete(count);
    Tween c = Tweens::ScaleTo(t, Vec3(2.0f), 1.0f).SetId(7).OnComplete(count);
    Tween d = Tweens::Move(t, {1, 0, 0}, 1.0f).SetId("Other").OnComplete(count);
    Play(0.1f);
    // Kill returns how many tweens it ended. Text and integer identifiers both work, and an
    // identifier nobody uses gives 0.
    EXPECT_EQ(Tweens::Kill("MenuAnimation"), 2);
    EXPECT_EQ(Tweens::Kill(7), 1);
    EXPECT_EQ(Tweens::Kill(8), 0);
    Play(1.0f);
    EXPECT_FALSE(a.IsActive() || b.IsActive() || c.IsActive());
    EXPECT_TRUE(d.IsComplete());
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, EndsSilentlyWhenItsTargetIsDestroyed) {
    Transform& t = NewObject();
    int done = 0;
    Tween move = Tweens::Move(t, {1, 0, 0}, 1.0f).OnComplete([&] { ++done; });
    // The same target is animated by a single tween and by a part inside a sequence, as both have
    // to notice that it is gone. Neither may run its callback.
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(Tweens::ScaleTo(t, Vec3(2.0f), 1.0f)).OnComplete([&] { ++done; });
    Play(0.2f);
    Component::Destroy(t.gameObject());
    Play(2.0f);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, GameTimeByDefaultRealTimeWhenUnscaled) {
    Transform& scaled = NewObject();
    Transform& unscaled = NewObject();
    Tweens::Move(scaled, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Tweens::Move(unscaled, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUnscaled();
    // Half speed: 0.5 s of frames is 0.25 s of game time but still 0.5 s of real time.
    engine.time().SetTimeScale(0.5f);
    Play(0.5f);
    ExpectNear(scaled.Position(), {0.25f, 0, 0});
    ExpectNear(unscaled.Position(), {0.5f, 0, 0});
}

// The pointing hand: press, pause, drag, lift, over and over; one loop lasts one second.
TEST_F(TweenTest, SequencePlaysItsPartsInOrderAndRestartsFromTheStart) {
    Transform& hand = NewObject({0, 0, 0});
    Sequence press = Tweens::NewSequence();
    press.Append(Tweens::ScaleTo(hand, Vec3(2.0f), 0.2f).SetEase(Ease::Linear))
        .Append(Tweens::Move(hand, {100, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.1f))
        .Append(Tweens::ScaleTo(hand, Vec3(1.0f), 0.2f).SetEase(Ease::Linear));
    press.SetLoops(-1, LoopType::Restart);
    // The delay of a part counts towards the length: 0.2 + (0.1 + 0.5) + 0.2 = 1.0.
    EXPECT_FLOAT_EQ(press.Duration(), 1.0f);
    struct Step {
        float until;
        float scale;
        float x;
    };
    // At 0.26 s the drag is still in its delay, so x is 0. At 0.56 s it has run 0.26 of its 0.5 s,
    // so x is 52. At 1.1 s the second loop has begun, and x must be back at 0 although the first
    // loop left it at 100.
    const Step steps[] = {
        {0.1f, 1.5f, 0},   {0.26f, 2.0f, 0}, {0.56f, 2.0f, 52}, {0.9f, 1.5f, 100},
        {1.0f, 1.0f, 100}, {1.1f, 1.5f, 0},  {1.56f, 2.0f, 52},
    };
    float played = 0.0f;
    for (const Step& step : steps) {
        // The steps give absolute times, so just the difference from the time already played is
        // added.
        Play(step.until - played);
        played = step.until;
        EXPECT_NEAR(hand.LocalScale().x, step.scale, 1e-3f) << "at " << step.until;
        EXPECT_NEAR(hand.Position().x, step.x, 1e-2f) << "at " << step.until;
    }
    EXPECT_TRUE(press.IsActive());
    EXPECT_EQ(engine.tweens().ActiveCount(), 1);  // the parts play inside the sequence
}

TEST_F(TweenTest, SequenceLoopsThereAndBackAndCompletesAsAWhole) {
    Transform& t = NewObject();
    int partDone = 0;
    int sequenceDone = 0;
    Sequence pulse = Tweens::NewSequence();
    pulse.AppendInterval(0.5f).Append(
        Tweens::ScaleTo(t, Vec3(3.0f), 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++partDone; }));
    pulse.SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++sequenceDone; });
    // The scaling starts after the 0.5 s interval, so at 0.8 s it is 0.6 of the way from 1 to 3: 1
    // + 2 * 0.6 = 2.2. At 1.2 s the way back mirrors that moment, hence the same value.
    Play(0.8f);
    EXPECT_NEAR(t.LocalScale().x, 2.2f, 1e-3f);
    Play(0.4f);  // 1.2 s: on the way back
    EXPECT_NEAR(t.LocalScale().x, 2.2f, 1e-3f);
    Play(0.4f);  // 1.6 s: in the interval again, at the start value
    EXPECT_EQ(t.LocalScale(), Vec3(1.0f));
    EXPECT_EQ(sequenceDone, 0);
    Play(0.4f);
    EXPECT_EQ(sequenceDone, 1);
    // The part is played forwards and then backwards, yet its own callback runs once.
    EXPECT_EQ(partDone, 1);
}

TEST_F(TweenTest, KillingASequenceStopsItsParts) {
    Transform& t = NewObject();
    Tween part = Tweens::Move(t, {10, 0, 0}, 1.0f);
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(part);
    Play(0.5f);
    const Vec3 stopped = t.Position();
    sequence.Kill();
    Play(1.0f);
    EXPECT_EQ(t.Position(), stopped);
    // The handle of the part, taken before it was appended, also reports the end of the sequence.
    EXPECT_FALSE(part.IsActive());
}

TEST_F(TweenTest, DrivesAnyValueThroughTwoFunctions) {
    float volume = 1.0f;
    // The value is a plain local and no scene object. The tween reads it through the first
    // function and writes it through the second, so it must outlive the ticks.
    Tweens::To(
        nullptr, [&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 0.5f);
    Play(0.5f);
    EXPECT_EQ(volume, 0.0f);
}

}  // namespace
}  // namespace rr
