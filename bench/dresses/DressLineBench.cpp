// One whole headless frame of the game scene with its dress line at work: twelve items, the rope
// laid round the pins (about a hundred particles) and attached, and a number of dresses riding
// it (range 0). Nothing is drawn; the rope's tube is built, as the renderer would every frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/StandardRecord.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/RopeRenderer.h"
#include "engine/rope/SimulatedRope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/spline/SplineRider.h"
#include "engine/storage/Storage.h"
#include "game/core/GameData.h"
#include "game/core/GameDataFormat.h"
#include "game/core/SaveLoadController.h"
#include "game/rope/Anchor.h"
#include "game/rope/Dress.h"
#include "game/rope/DressController.h"
#include "game/rope/Rope.h"
#include "game/scenes/DressModels.h"
#include "game/scenes/GameScene.h"
#include "game/ui/GoalDisplay.h"

namespace {

using rr::Vec2;
using rr::Vec3;

// World units per second along the rope, and the frames timed: 20 s of game time, in which a
// dress goes a unit along a rope of about ten.
constexpr float kSpeed = 0.05f;
constexpr int kFrames = 1000;

// The standard board's rope step: its maximum is 12 units.
constexpr int kRopeStep = 4;

// Where the finger takes the anchor from: just below the rope's start.
constexpr Vec3 kBelowTheStart{-2.0f, 2.7f, 0.0f};

// The game scene on its own engine and data folder, with the rope laid by a finger.
struct Game {
    explicit Game(const std::filesystem::path& folder) {
        rr::Log::SetEcho(false);
        rr::Storage::WriteAtomic(
            (folder / rr::game::SaveLoadController::saveFileName).string(),
            rr::game::GameDataFormat::Save(rr::bench::StandardRecord(kRopeStep)));
        engine.application().SetPersistentDataPath(folder.string());
        rr::game::RegisterDressModels(engine.templates());
        engine.scenes().Register(1, "Game", [](rr::Scene& scene) {
            rr::game::GameSceneContent content;
            rr::game::BuildGameScene(scene, content);
        });
        engine.world().LoadScene(1);
        // The finger's path below starts just under the rope's start, above the upper left pin
        // (from the anchor's rest in the board's corner it would wind the rope otherwise): the
        // anchor is put there, the rope straight to it, before the scene's first frame.
        {
            rr::Engine::Scope scope(engine);
            Find("Anchor").GetComponent<rr::game::Anchor>()->Rest(kBelowTheStart);
            Find("Rope").GetComponent<rr::SimulatedRope>()->Sim().LayStraight(kBelowTheStart);
        }
        // The board's items meet the level's goal: the level plays on instead of being won.
        Find("GoalDisplay").GetComponent<rr::game::GoalDisplay>()->completeAtGoal = false;
        platform.RunFrames(3);
    }
    ~Game() { rr::Log::SetEcho(true); }

    rr::GameObject& Find(const char* name) { return *engine.world().ActiveScene().Find(name); }
    Vec2 ScreenOf(Vec3 world) {
        rr::Engine::Scope scope(engine);
        const Vec3 screen = rr::Camera::Main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    // The finger goes under the top row's left pin and over the other two, down the right, under
    // the bottom row's right pin, over the other two and round the left one to the target: the
    // rope comes to rest taut round all six pins, a little over a hundred particles long.
    void LayTheRope() {
        Vec2 finger = ScreenOf(Find("Anchor").transform().Position());
        platform.TouchDown(0, finger);
        platform.RunFrames(1);
        for (const Vec3 point :
             {Vec3(-1.4f, 1.0f, 0.0f), Vec3(-0.5f, 1.0f, 0.0f), Vec3(-0.5f, 2.0f, 0.0f),
              Vec3(1.5f, 2.0f, 0.0f), Vec3(1.5f, 0.0f, 0.0f), Vec3(0.5f, 0.0f, 0.0f),
              Vec3(0.5f, 1.0f, 0.0f), Vec3(-1.5f, 1.0f, 0.0f), Vec3(-1.5f, 0.0f, 0.0f),
              Vec3(-0.5f, -0.2f, 0.0f), Find("Anchor Target").transform().Position()}) {
            const Vec2 to = ScreenOf(point);
            platform.MoveFinger(0, finger, to, 40);
            finger = to;
        }
        platform.TouchUp(0, finger);
        // Twenty seconds for the rope to come to rest round the pins.
        platform.RunFrames(1000);
    }

    // The stream stops; exactly `count` dresses ride the first half of the rope (those the
    // stream had sent riding and new ones), evenly spread along it, at a speed at which none
    // reaches the end while the benchmark runs and each still moves far more in a frame than the
    // resting rope creeps (so that none goes to and fro across the edge of an item). The queue
    // keeps its few waiting dresses.
    void Ride(int count) {
        rr::Engine::Scope scope(engine);
        auto& dresses = *Find("DressController").GetComponent<rr::game::DressController>();
        dresses.StopFollowingAndSnapToRope();
        std::vector<rr::game::Dress*> riders;
        for (const rr::Ref<rr::game::Dress>& dress : dresses.Dresses()) {
            if (!dresses.IsWaiting(*dress))
                riders.push_back(dress.Get());
        }
        while (static_cast<int>(riders.size()) < count) {
            rr::GameObject& object = engine.world().Instantiate(
                dresses._dressTemplate, dresses._ropeStartPoint->Position(), rr::kIdentityRotation,
                &dresses.transform());
            auto& dress = *object.GetComponent<rr::game::Dress>();
            dress.Initialize(dresses, dresses._spline, dresses._dressPrice, kSpeed);
            dress.StartFollowing();
            riders.push_back(&dress);
        }
        for (std::size_t i = 0; i < riders.size(); ++i) {
            riders[i]->SetSpeed(kSpeed);
            riders[i]->GetComponent<rr::SplineRider>()->SetFraction(
                0.05 + 0.5 * (static_cast<double>(i) + 0.5) / static_cast<double>(riders.size()));
        }
        platform.RunFrames(2);
    }

    // The dresses on the rope, and the pins the rope lies against.
    int Riders() {
        rr::Engine::Scope scope(engine);
        const auto& dresses = *Find("DressController").GetComponent<rr::game::DressController>();
        return static_cast<int>(std::count_if(
            dresses.Dresses().begin(), dresses.Dresses().end(),
            [&](const rr::Ref<rr::game::Dress>& dress) { return !dresses.IsWaiting(*dress); }));
    }
    int PinsTouched() {
        rr::Engine::Scope scope(engine);
        const auto& rope = *Find("Rope").GetComponent<rr::SimulatedRope>();
        int touched = 0;
        for (const rr::Transform* pin : Find("Pins").transform().Children()) {
            // The pegs' heads are drawn only: the rope meets the capsules.
            const auto* collider = pin->gameObject().GetComponent<rr::CapsuleCollider>();
            if (!collider)
                continue;
            const Vec3 c = pin->Position();
            const float reach = collider->WorldRadius() + rope.def.particleRadius + 0.02f;
            touched +=
                std::any_of(rope.Positions().begin(), rope.Positions().end(), [&](const Vec3& p) {
                    return glm::distance(Vec2(p.x, p.y), Vec2(c.x, c.y)) < reach;
                });
        }
        return touched;
    }

    rr::Engine engine;
    rr::HeadlessPlatform platform{engine};
};

void DressLineFrame(benchmark::State& state) {
    // A folder of this run's own: another run of the bench at the same time must not swap the
    // record under it.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("runway-rope-bench-dresses-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        Game game(folder);
        game.LayTheRope();
        game.Ride(static_cast<int>(state.range(0)));
        const auto& tube = *game.Find("Rope").GetComponent<rr::RopeRenderer>();
        for (auto _ : state) {
            game.engine.Tick(0.02f);
            rr::Engine::Scope scope(game.engine);
            benchmark::DoNotOptimize(tube.Mesh().positions.data());
        }
        state.counters["riding"] = game.Riders();
        state.counters["pins"] = game.PinsTouched();
        rr::Engine::Scope scope(game.engine);
        state.counters["particles"] =
            game.Find("Rope").GetComponent<rr::SimulatedRope>()->ActiveParticleCount();
        state.counters["length"] = game.Find("Rope").GetComponent<rr::game::Rope>()->Length();
        // Live objects: the dresses with their models, the items' rising price texts, coins.
        state.counters["objects"] =
            static_cast<double>(game.engine.world().ActiveScene().Objects().size());
        state.counters["asleep"] =
            game.Find("Rope").GetComponent<rr::SimulatedRope>()->Sim().IsAsleep() ? 1.0 : 0.0;
        state.counters["attached"] =
            game.Find("Anchor").GetComponent<rr::game::Anchor>()->IsAttached() ? 1.0 : 0.0;
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(DressLineFrame)
    ->ArgName("dresses")
    ->Arg(30)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
