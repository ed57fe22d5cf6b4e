/*
 * Feeds FPSMeter frames of known length through Engine::Tick and compares the label text after
 * each one. The meter averages frame times over a window of _filterSize frames and shows the rate
 * that follows from the average.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/debug/FPSMeter.h"

namespace rr::game {
namespace {

struct FPSMeterTest : ::testing::Test {
    // A meter averaging `filterSize` frames, its label's text after each frame of `frames`.
    std::vector<std::string> Run(int filterSize, const std::vector<float>& frames) {
        Text& label = scene.CreateObject("FPS").AddComponent<Text>();
        // Text and window size are assigned inside Build, before the meter's creation runs.
        engine.world().Build([&] {
            auto& meter = scene.CreateObject("Meter").AddComponent<FPSMeter>();
            meter._text = &label;
            meter._filterSize = filterSize;
        });
        std::vector<std::string> shown;
        for (float dt : frames) {
            engine.Tick(dt);
            shown.push_back(label.text);
        }
        return shown;
    }

    Engine engine;
    HeadlessPlatform platform{engine};
    Scene& scene = engine.world().CreateScene("Debug");
};

TEST_F(FPSMeterTest, ByDefaultShowsTheRateOfTheLastFrameAlone) {
    EXPECT_EQ(Run(1, {1.0f / 60, 1.0f / 30, 0.1f}),
              (std::vector<std::string>{"FPS: 60", "FPS: 30", "FPS: 10"}));
}

TEST_F(FPSMeterTest, ReadsHighUntilItsWindowHasFilledThenAveragesIt) {
    const auto shown = Run(10, std::vector<float>(12, 1.0f / 60));
    // The sum is divided by 10 from the start, so one frame of 1/60 s averages to 1/600 s and
    // shows 600. Two frames give 300, five give 120, and from the tenth on the true 60 appears.
    EXPECT_EQ(shown[0], "FPS: 600");
    EXPECT_EQ(shown[1], "FPS: 300");
    EXPECT_EQ(shown[4], "FPS: 120");
    EXPECT_EQ(shown[9], "FPS: 60");
    EXPECT_EQ(shown[11], "FPS: 60");
}

TEST_F(FPSMeterTest, CountsGameTimeSoASlowTimeScaleReadsHigh) {
    engine.time().SetTimeScale(0.5f);
    // A real 1/60 s at half scale is 1/120 s of game time.
    EXPECT_EQ(Run(1, {1.0f / 60}), std::vector<std::string>{"FPS: 120"});
    // At scale zero the frame lasts no game time, and dividing by it gives infinity.
    engine.time().SetTimeScale(0.0f);
    engine.Tick(1.0f / 60);
    EXPECT_EQ(scene.Find("FPS")->GetComponent<Text>()->text, "FPS: Infinity");
}

}  // namespace
}  // namespace rr::game
