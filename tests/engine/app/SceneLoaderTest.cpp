#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/SceneLoader.h"
#include "engine/content/ContentError.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneRegistry.h"
#include "tests/support/SessionFixture.h"

namespace rr {
namespace {

// Notes whether the scene's components were created when the load reported completion.
struct Marker : Component {
    void OnCreate() override { created = true; }
    void OnFirstFrame() override { started = true; }
    bool created = false;
    bool started = false;
};

class SceneLoaderTest : public test::SessionTest {
protected:
    SceneLoaderTest() {
        engine.scenes().Register(kTarget, "Target",
                                 [](Scene& s) { s.CreateObject("marker").AddComponent<Marker>(); });
    }
    SceneLoader& loader() { return engine.sceneLoader(); }
    Marker* LoadedMarker() { return engine.world().FindObjectOfType<Marker>(); }

    // Ticks until the load ends (a reading thread is waited for by frames, never by sleeping).
    std::vector<float> TickUntilDone(AsyncOperation& op) {
        std::vector<float> seen;
        for (int frame = 0; frame < 1000000 && !op.IsDone(); ++frame) {
            seen.push_back(op.Progress());
            engine.Tick(0.02f);
        }
        EXPECT_TRUE(op.IsDone());
        return seen;
    }

    static constexpr int kTarget = 7;
};

TEST_F(SceneLoaderTest, OnTheMainThreadReadsAsManyStepsPerFrameAsThePriorityAllows) {
    struct Case {
        ThreadPriority priority;
        std::vector<float> progress;  // after each frame
    };
    const Case cases[] = {
        {ThreadPriority::Low, {0.225f, 0.45f, 0.675f, 1.0f}},
        {ThreadPriority::BelowNormal, {0.45f, 1.0f}},
        // All read in the first frame, which still draws the scene that asked for the load.
        {ThreadPriority::High, {0.9f, 1.0f}},
    };
    for (const Case& c : cases) {
        std::vector<std::thread::id> readers;
        std::vector<SceneLoader::PreloadStep> steps(
            4, [&] { readers.push_back(std::this_thread::get_id()); });
        loader().RegisterPreload(kTarget, steps);
        loader().SetMode(SceneLoader::Mode::MainThreadSlices);
        loader().SetBackgroundLoadingPriority(c.priority);
        auto op = loader().LoadSceneAsync(kTarget);
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(op->Progress(), 0.0f);
        std::vector<float> progress;
        while (!op->IsDone()) {
            engine.Tick(0.02f);
            progress.push_back(op->Progress());
        }
        ASSERT_EQ(progress.size(), c.progress.size());
        for (std::size_t i = 0; i < progress.size(); ++i)
            EXPECT_FLOAT_EQ(progress[i], c.progress[i]);
        EXPECT_EQ(readers, std::vector<std::thread::id>(4, std::this_thread::get_id()));
        ASSERT_NE(LoadedMarker(), nullptr);
    }
}

// Asks for a scene in its first frame hook.
struct Asker : Component {
    void OnFrame() override {
        if (!op)
            op = Engine::Current().sceneLoader().LoadSceneAsync(scene);
    }
    int scene = 0;
    std::shared_ptr<AsyncOperation> op;
};

TEST_F(SceneLoaderTest, TheSceneThatAsksForALoadIsDrawnBeforeTheLoadedOneReplacesIt) {
    // Nothing to read: the load could take over at once, but the loading screen shows first.
    engine.world().CreateScene("Boot");
    auto op = loader().LoadSceneAsync(kTarget);  // between frames, as a scene is built
    engine.Tick(0.02f);
    EXPECT_EQ(engine.world().ActiveScene().Name(), "Boot");
    EXPECT_EQ(engine.renderer().SceneDrawn(), "Boot");
    EXPECT_FALSE(op->IsDone());
    engine.Tick(0.02f);
    EXPECT_EQ(engine.world().ActiveScene().Name(), "Target");
    // Taken over at the frame's start: this frame already drew the loaded scene.
    EXPECT_EQ(engine.renderer().SceneDrawn(), "Target");
    EXPECT_TRUE(op->IsDone());

    // Asked for during a frame, which draws the asking scene: the next frame takes over.
    Asker& asker = engine.world().CreateScene("Menu").CreateObject("asker").AddComponent<Asker>();
    asker.scene = kTarget;
    engine.Tick(0.02f);
    ASSERT_NE(asker.op, nullptr);
    const std::shared_ptr<AsyncOperation> asked = asker.op;
    EXPECT_FALSE(asked->IsDone());
    engine.Tick(0.02f);
    EXPECT_TRUE(asked->IsDone());
    EXPECT_EQ(engine.world().ActiveScene().Name(), "Target");
}

TEST_F(SceneLoaderTest, ReadsOnABackgroundThreadWhileFramesGoOnAndHandsOverBetweenFrames) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::thread::id reader;
    loader().RegisterPreload(
        kTarget, {[&] { reader = std::this_thread::get_id(); }, [released] { released.wait(); }});
    loader().SetMode(SceneLoader::Mode::BackgroundThread);
    auto op = loader().LoadSceneAsync(kTarget);
    ASSERT_NE(op, nullptr);
    int completions = 0;
    op->AddCompletedListener([&](AsyncOperation& done) {
        ++completions;
        EXPECT_EQ(done.Progress(), 1.0f);
        // The scene is in place and created, its first frame still to come.
        ASSERT_NE(LoadedMarker(), nullptr);
        EXPECT_TRUE(LoadedMarker()->created);
        EXPECT_FALSE(LoadedMarker()->started);
    });

    Frames(5);  // the second step holds the reading thread
    EXPECT_FALSE(op->IsDone());
    EXPECT_LT(op->Progress(), 0.9f);
    EXPECT_EQ(LoadedMarker(), nullptr);

    release.set_value();
    const std::vector<float> seen = TickUntilDone(*op);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_NE(reader, std::this_thread::get_id());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine.world().ActiveScene().Name(), "Target");
    Frames(1);
    EXPECT_TRUE(LoadedMarker()->started);

    int late = 0;
    op->AddCompletedListener([&](AsyncOperation&) { ++late; });  // after the end: at once
    EXPECT_EQ(late, 1);
}

TEST_F(SceneLoaderTest, AFailedReadKeepsTheScenesAndReportsTheFailureNobodyObserved) {
    std::vector<std::string> reported;
    const int id = UnobservedTaskFailures::Subscribe(
        [&](const std::string& sender, const std::string& failure) {
            reported.push_back(sender + ": " + failure);
        });
    scene.CreateObject("stays");
    bool thirdRan = false;
    loader().RegisterPreload(
        kTarget, {[] {}, [] { throw ContentError("money.json: money[1]: expected an integer"); },
                  [&] { thirdRan = true; }});
    for (auto mode : {SceneLoader::Mode::BackgroundThread, SceneLoader::Mode::MainThreadSlices}) {
        for (bool observe : {false, true}) {
            reported.clear();
            loader().SetMode(mode);
            auto op = loader().LoadSceneAsync(kTarget);
            ASSERT_NE(op, nullptr);
            std::string observed;
            op->AddCompletedListener([&](AsyncOperation& done) {
                if (!observe)
                    return;
                try {
                    std::rethrow_exception(done.Error());
                } catch (const std::exception& e) {
                    observed = e.what();
                }
            });
            TickUntilDone(*op);
            EXPECT_LT(op->Progress(), 1.0f);
            EXPECT_EQ(engine.world().ActiveScene().Find("stays"), scene.Find("stays"));
            EXPECT_EQ(LoadedMarker(), nullptr);
            if (observe) {
                EXPECT_EQ(observed, "money.json: money[1]: expected an integer");
                EXPECT_TRUE(reported.empty());
            } else {
                EXPECT_EQ(reported, std::vector<std::string>{
                                        "SceneLoader (Target): money.json: money[1]: expected "
                                        "an integer"});
            }
        }
    }
    EXPECT_FALSE(thirdRan);
    // The real reason reaches the log, whoever observes the failure.
    EXPECT_EQ(log.Count("Scene Target was not loaded: money.json: money[1]: expected an integer"),
              4);
    UnobservedTaskFailures::Unsubscribe(id);
}

TEST_F(SceneLoaderTest, RefusesAnUnknownSceneAndASecondLoadUnderWay) {
    EXPECT_EQ(loader().LoadSceneAsync(99), nullptr);
    loader().SetMode(SceneLoader::Mode::MainThreadSlices);
    loader().RegisterPreload(kTarget, {[] {}});
    auto op = loader().LoadSceneAsync(kTarget);
    EXPECT_EQ(loader().LoadSceneAsync(kTarget), nullptr);
    const std::vector<std::string> errors = {"There is no scene with build index 99",
                                             "A scene is already loading; scene 7 was not started"};
    EXPECT_EQ(log.Of(LogType::Error), errors);
    Frames(2);  // read in the first, handed over in the second
    EXPECT_TRUE(op->IsDone());
    EXPECT_NE(loader().LoadSceneAsync(kTarget), nullptr);  // free again
}

}  // namespace
}  // namespace rr
