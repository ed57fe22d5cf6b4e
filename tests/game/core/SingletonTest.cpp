/*
 * Checks how a Singleton component claims, keeps and gives up its one slot, and how Tolvik picks
 * the nearest transform. Each test builds its own engine and scene, and ticks the engine where
 * removal has to take effect. The slot is shared by all users of one component type, so the tests
 * look at it through the static Instance, Request and ForceRequest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/build/Build.h"
#include "engine/scene/World.h"
#include "game/core/Singleton.h"
#include "game/core/Tolvik.h"
#include "tests/support/DevelopmentBuild.h"
#include "tests/support/LogCapture.h"

namespace rr::game {
namespace {

// The counter rises after the base class has handled the slot, so it shows whether a duplicate's
// own creation work still runs.
class Radio : public Singleton<Radio> {
public:
    int extraCreation = 0;
    void OnCreate() override {
        Singleton<Radio>::OnCreate();
        ++extraCreation;
    }
};

TEST(Singleton, KeepsTheFirstAndRemovesTheDuplicateAtTheEndOfTheFrame) {
    Engine engine;
    Scene& scene = engine.world().CreateScene("T");
    auto& first = scene.CreateObject("first").AddComponent<Radio>();
    auto& second = scene.CreateObject("second").AddComponent<Radio>();
    EXPECT_EQ(second.extraCreation, 1);  // its own creation work still runs that frame
    EXPECT_EQ(Radio::Request().Get(), &first);
    // A duplicate is only marked for removal when it is created. The tick ends the frame and
    // leaves one object.
    engine.Tick(0.02f);
    EXPECT_EQ(scene.Objects().size(), 1u);
    EXPECT_EQ(Radio::Instance().Get(), &first);
}

TEST(Singleton, InstanceFindsTheControllerBeforeItsOwnCreation) {
    Engine engine;
    Scene& scene = engine.world().CreateScene("T");
    Radio* radio = nullptr;
    // Inside Build the component is added but not yet created, so Instance has to find it in the
    // scene instead of relying on OnCreate.
    engine.world().Build([&] {
        radio = &scene.CreateObject("radio").AddComponent<Radio>();
        EXPECT_EQ(Radio::Instance().Get(), radio);
    });
    EXPECT_EQ(Radio::Instance().Get(), radio);
    engine.Tick(0.02f);
    EXPECT_EQ(scene.Objects().size(), 1u);  // its later OnCreate kept the slot
}

TEST(Singleton, RequestLogsAndBreaksWhenTheControllerIsGone) {
    const test::DevelopmentBuild development;  // breaks are a development build's
    Engine engine;
    Scene& scene = engine.world().CreateScene("T");
    auto& radio = scene.CreateObject("radio").AddComponent<Radio>();
    Component::Destroy(radio.gameObject());
    engine.Tick(0.02f);

    // Capturing starts after the removal, so the list holds nothing but what Request logs.
    test::LogCapture log;
    // The count runs on across tests, so only its increase by one is compared.
    const int breaks = Build::DevelopmentBreakCount();
    EXPECT_FALSE(Radio::Request());
    EXPECT_EQ(log.Of(LogType::Error),
              (std::vector<std::string>{"There is no instance of Radio in the scene"}));
    EXPECT_EQ(Build::DevelopmentBreakCount(), breaks + 1);

    auto& another = scene.CreateObject("another").AddComponent<Radio>();
    EXPECT_EQ(Radio::Instance().Get(), &another);
}

TEST(Singleton, ForceRequestMakesExactlyOneController) {
    Engine engine;
    Scene& scene = engine.world().CreateScene("T");
    Ref<Radio> made = Radio::ForceRequest();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->extraCreation, 1);
    EXPECT_EQ(Radio::ForceRequest(), made);
    EXPECT_EQ(scene.Objects().size(), 1u);
}

TEST(Tolvik, ClosestTransformPrefersTheEarlierOnATie) {
    Engine engine;
    Scene& scene = engine.world().CreateScene("T");
    Transform& origin = scene.CreateObject("origin").transform();
    Transform& a = scene.CreateObject("a").transform();
    Transform& b = scene.CreateObject("b").transform();
    Transform& c = scene.CreateObject("c").transform();
    a.SetPosition({2, 0, 0});
    b.SetPosition({0, -2, 0});
    c.SetPosition({3, 0, 0});
    EXPECT_EQ(Tolvik::GetClosestTransform({}, origin), nullptr);
    // a and b are both 2 away and c is 3, so whichever of a and b comes first in the list wins.
    // Swapping them in the next call swaps the answer.
    EXPECT_EQ(Tolvik::GetClosestTransform({&c, &a, &b}, origin), &a);
    EXPECT_EQ(Tolvik::GetClosestTransform({&c, &b, &a}, origin), &b);
}

}  // namespace
}  // namespace rr::game
