/*
 * Plays the real game scene with the development flag off and compares the publisher SDK's whole
 * list of notifications, so a missing, extra or reordered level event fails. The level start must
 * also be noted in the game's record.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/build/Build.h"
#include "engine/sdk/PublisherSdk.h"
#include "tests/support/GameSceneFixture.h"

namespace rr::game {
namespace {

using Event = PublisherSdk::LevelEvent;
using Notes = std::vector<PublisherSdk::Notification>;

/// The real game scene in a release build, where the analytics bridge reports.
class AnalyticsInSceneTest : public test::GameSceneTest {
protected:
    AnalyticsInSceneTest() : wasDevelopment_(Build::IsDevelopment()) {
        Build::SetDevelopment(false);
    }
    // The flag outlives the fixture, so the value saved before the change goes back for the tests
    // that follow.
    ~AnalyticsInSceneTest() override { Build::SetDevelopment(wasDevelopment_); }

    const Notes& Sent() { return engine.sdk().Notifications(); }

private:
    bool wasDevelopment_;
};

TEST_F(AnalyticsInSceneTest, TheFirstLevelStartOfALaunchIsReported) {
    Frames(3);
    EXPECT_EQ(Sent(), (Notes{{Event::Started, 1}}));
    EXPECT_EQ(Game().GetGameData().levelStartEventLevels, std::vector<std::int32_t>{1});
    Game().CompleteGame();
    EXPECT_EQ(Sent(), (Notes{{Event::Started, 1}, {Event::Completed, 1}}));
}

}  // namespace
}  // namespace rr::game
