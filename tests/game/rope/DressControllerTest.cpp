#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "tests/support/DressLineFixture.h"

namespace rr::game {
namespace {

// The real scene's dress line on an empty board: its waiting places from the spawn point to the
// rope's start, a new dress every period while the anchor is attached.
class DressControllerTest : public test::DressLineTest {
protected:
    DressControllerTest() { Start(RecordWith({})); }

    Vec3 SpawnPoint() { return Find("Dress Spawn Point").transform().Position(); }
    Vec3 RopeStart() { return Find("Rope Start").transform().Position(); }
    float Period() { return Dresses()._dressSpawnPeriod; }
    int QueueSize() { return Dresses()._queueSize; }
    Vec3 Place(int index) {
        return glm::mix(SpawnPoint(), RopeStart(),
                        static_cast<float>(index) / static_cast<float>(QueueSize() - 1));
    }
    float NormalSpeed() { return Dresses()._initialFollowSpeed; }
    /// Dresses made while playing this many seconds.
    int MadeIn(float seconds) {
        const int before = Made();
        PlaySeconds(seconds);
        return Made() - before;
    }
    std::vector<Vec3> WaitingPositions() {
        std::vector<Vec3> positions;
        for (const Ref<Dress>& dress : Dresses().Dresses()) {
            if (Dresses().IsWaiting(*dress))
                positions.push_back(dress->transform().Position());
        }
        return positions;
    }
};

TEST_F(DressControllerTest, AFullQueueWaitsOnItsPlacesAndNothingMovesBeforeTheFirstAttach) {
    std::vector<Vec3> places;
    for (int i = 0; i < QueueSize(); ++i)
        places.push_back(Place(i));
    EXPECT_EQ(places.front(), SpawnPoint());
    EXPECT_EQ(places.back(), RopeStart());
    EXPECT_EQ(WaitingPositions(), places);
    PlaySeconds(5.0f);
    EXPECT_EQ(WaitingPositions(), places);
    EXPECT_EQ(Made(), QueueSize());
    EXPECT_TRUE(Riders().empty());
}

TEST_F(DressControllerTest, TheFirstSpawnSendsTheHeadRidingAndBringsTheNewDressInFromBeyond) {
    Attach();
    Play(2);
    ASSERT_EQ(Riders().size(), 1u) << "the dress at the rope's start rides at once";
    EXPECT_TRUE(RiderOf(*Riders()[0]).follow);
    EXPECT_EQ(Made(), QueueSize() + 1);
    // Every waiting dress went one place up, and the new one came in onto the spawn point from
    // a place beyond it.
    PlaySeconds(1.0f);
    std::vector<Vec3> places;
    for (int i = 1; i < QueueSize(); ++i)
        places.push_back(Place(i));
    places.push_back(Place(0));
    EXPECT_EQ(WaitingPositions(), places);
    EXPECT_EQ(Dresses()._queueSize, QueueSize());
}

TEST_F(DressControllerTest, NoTwoWaitingDressesEverShareAPlaceThroughRunsHaltsAndAFastPeriod) {
    const float spacing = glm::distance(Place(0), Place(1));
    float nearest = 1e9f;
    const auto watch = [&](float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / 0.02f); ++frame) {
            Play(1);
            const std::vector<Vec3> at = WaitingPositions();
            for (std::size_t i = 0; i < at.size(); ++i) {
                for (std::size_t j = i + 1; j < at.size(); ++j)
                    nearest = std::min(nearest, glm::distance(at[i], at[j]));
            }
        }
    };
    Attach();
    watch(4.0f * Period());
    // Halted while a run's moves are under way, then on again and sped up.
    PressAnchor();
    watch(0.4f);
    Through({TargetPosition()});
    LiftFinger();
    TapBoard();
    watch(4.0f * Period());
    EXPECT_GT(nearest, 0.74f * spacing);
}

TEST_F(DressControllerTest, ADressCutOffOnItsWayToTheRopeStartRidesAtTheNextAttach) {
    Attach();
    // The first run sends the dress next to the head to the rope's start; halt it halfway.
    PlaySeconds(0.25f);
    Dress& cutOff = *Dresses().Dresses()[static_cast<std::size_t>(QueueSize() - 2)];
    ASSERT_TRUE(Dresses().IsWaiting(cutOff));
    PressAnchor();
    Play(20);
    const Vec3 halted = cutOff.transform().Position();
    EXPECT_GT(glm::distance(halted, RopeStart()), 0.1f) << "it stopped short of the start";
    EXPECT_EQ(cutOff.transform().Position(), halted);

    Through({TargetPosition()});
    LiftFinger();
    Play(30);
    ASSERT_TRUE(TheAnchor().IsAttached());
    EXPECT_FALSE(Dresses().IsWaiting(cutOff)) << "it rides as soon as the anchor attaches";
}

TEST_F(DressControllerTest, AfterAHaltADressCaughtBetweenPlacesGoesOnePlaceBeyondItsOldGoal) {
    Dresses().StartFollowing();
    // The second run sends the first dress from place 1 towards place 2; halt it on its way.
    PlaySeconds(Period() + 0.25f);
    Dress& first = *Dresses().Dresses().front();
    ASSERT_TRUE(Dresses().IsWaiting(first));
    Dresses().StopFollowingAndSnapToRope();
    Play(5);
    const Vec3 halted = first.transform().Position();
    ASSERT_GT(glm::distance(halted, Place(0)), 0.1f);
    ASSERT_GT(glm::distance(halted, Place(1)), 0.1f);

    // The attach's first run comes at once and gives it the next index: it goes to that place,
    // and rests there until the next run.
    Dresses().StartFollowing();
    const auto movesInAFrame = [&] {
        const Vec3 before = first.transform().Position();
        Play(1);
        return first.transform().Position() != before;
    };
    Play(2);
    ASSERT_NE(first.transform().Position(), halted) << "on its way";
    for (int frame = 0; frame < 60 && movesInAFrame(); ++frame) {
    }
    EXPECT_EQ(first.transform().Position(), Place(3));
}

TEST_F(DressControllerTest, ATouchSpeedsEveryDressUpUntilThreeSecondsAfterTheLastTouch) {
    TapBoard();
    EXPECT_EQ(Dresses().Speed(), NormalSpeed()) << "a touch with the anchor unattached";

    Attach();
    Play(10);
    TapBoard();
    EXPECT_FLOAT_EQ(Dresses().Speed(), NormalSpeed() * 1.7f);
    for (const Ref<Dress>& dress : Dresses().Dresses())
        EXPECT_TRUE(dress->fastParticle->IsPlaying());
    PlaySeconds(2.0f);
    TapBoard();
    EXPECT_FLOAT_EQ(Dresses().Speed(), NormalSpeed() * 1.7f) << "touches do not compound";
    PlaySeconds(2.9f);
    EXPECT_FLOAT_EQ(Dresses().Speed(), NormalSpeed() * 1.7f) << "the window began again";
    ASSERT_FALSE(Riders().empty());
    EXPECT_FLOAT_EQ(RiderOf(*Riders()[0]).speed, NormalSpeed() * 1.7f);
    PlaySeconds(0.2f);
    EXPECT_EQ(Dresses().Speed(), NormalSpeed());
    EXPECT_EQ(RiderOf(*Riders()[0]).speed, NormalSpeed());
    for (const Ref<Dress>& dress : Dresses().Dresses())
        EXPECT_FALSE(dress->fastParticle->IsPlaying());
}

TEST_F(DressControllerTest, AttachingTwiceWithoutAPressInBetweenDoublesTheSpawnRate) {
    // Windows of six periods, clear of the runs at their edges.
    Dresses().StartFollowing();
    PlaySeconds(0.5f * Period());
    const int once = MadeIn(6.0f * Period());
    Dresses().StopFollowingAndSnapToRope();
    PlaySeconds(2.0f);
    Dresses().StartFollowing();
    PlaySeconds(0.5f * Period());
    Dresses().StartFollowing();
    PlaySeconds(0.25f * Period());
    const int twice = MadeIn(6.0f * Period());
    EXPECT_EQ(once, 6);
    EXPECT_EQ(twice, 12);
}

TEST_F(DressControllerTest, WhenTheFastPeriodEndsWithTheAnchorHeldHaltedDressesRideOnAndPay) {
    Attach();
    PlaySeconds(1.0f);
    TapBoard();
    PressAnchor();
    ASSERT_FALSE(Riders().empty());
    Dress& rider = *Riders()[0];
    const double halted = RiderOf(rider).Fraction();
    Play(10);
    EXPECT_EQ(RiderOf(rider).Fraction(), halted);

    PlaySeconds(3.0f);
    EXPECT_GT(RiderOf(rider).Fraction(), halted) << "moving at the normal speed again";
    const int money = Record().money;
    PlaySeconds(8.0f);
    EXPECT_FALSE(TheAnchor().IsAttached());
    EXPECT_GT(Paid(), 0);
    EXPECT_EQ(Record().money, money + Paid() * Dresses()._dressPrice)
        << "every dress that reached the end paid, the anchor held all the while";
}

}  // namespace
TEST_F(DressControllerTest, AFasterPaceSpawnsTheDressesAsMuchMoreOften) {
    Dresses().StartFollowing();
    PlaySeconds(0.5f * Period());
    EXPECT_EQ(MadeIn(6.0f * Period()), 6);

    // Set while spawning: the next dress is a whole new period away, never two at once.
    Dresses().SetPaceFactor(1.5f);
    const float period = Period() / 1.5f;
    EXPECT_FLOAT_EQ(Dresses().SpawnPeriod(), period);
    EXPECT_EQ(MadeIn(0.9f * period), 0);
    PlaySeconds(0.5f * period);
    EXPECT_EQ(MadeIn(6.0f * period), 6);

    // The next attach spawns at the new pace too.
    Dresses().StopFollowingAndSnapToRope();
    Dresses().StartFollowing();
    PlaySeconds(0.5f * period);
    EXPECT_EQ(MadeIn(6.0f * period), 6);
}

TEST_F(DressControllerTest, AFasterPaceWalksEveryDressFasterAndTheFastPeriodStaysFast) {
    Attach();
    PlaySeconds(2.0f);
    TapBoard();
    Dresses().SetPaceFactor(1.5f);
    const float normal = NormalSpeed() * 1.5f;
    EXPECT_FLOAT_EQ(Dresses().Speed(), normal * 1.7f);
    ASSERT_FALSE(Riders().empty());
    EXPECT_FLOAT_EQ(RiderOf(*Riders()[0]).speed, normal * 1.7f);
    PlaySeconds(3.1f);
    EXPECT_FLOAT_EQ(Dresses().Speed(), normal);
    EXPECT_FLOAT_EQ(RiderOf(*Riders()[0]).speed, normal);
}

}  // namespace rr::game
