// The bot playing the game headless at the standard load: a full board of twelve items, the
// rope laid round pins through them (at the first rope step, about 100 particles, or at the
// longest), dresses streaming. The figure that counts is game seconds played per wall second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/support/StandardRecord.h"
#include "engine/log/Log.h"
#include "engine/rope/SimulatedRope.h"
#include "engine/scene/World.h"
#include "engine/storage/Storage.h"
#include "game/core/GameData.h"
#include "game/core/GameDataFormat.h"
#include "game/core/SaveLoadController.h"
#include "game/rope/DressController.h"
#include "tools/autoplay/Autoplay.h"

namespace {

using rr::autoplay::Autoplay;

// The standard board: no two items equal, so the bot has nothing to merge or buy and only
// plays the rope.
using rr::bench::StandardRecord;

void BotPlays(benchmark::State& state) {
    rr::Log::SetEcho(false);
    const auto folder = std::filesystem::temp_directory_path() / "runway-rope-bench-autoplay";
    std::filesystem::create_directories(folder);
    rr::Storage::WriteAtomic(
        (folder / rr::game::SaveLoadController::saveFileName).string(),
        rr::game::GameDataFormat::Save(StandardRecord(static_cast<int>(state.range(0)))));
    Autoplay::Def def;
    def.dataFolder = folder.string();
    auto autoplay = std::make_unique<Autoplay>(def);
    // The rope laid and the dress stream full before the clock starts.
    autoplay->Play(60.0);

    constexpr double kSeconds = 10.0;
    for (auto _ : state)
        autoplay->Play(kSeconds);

    rr::World& world = autoplay->session().engine().world();
    const auto* dresses = world.FindObjectOfType<rr::game::DressController>();
    const auto* rope = world.FindObjectOfType<rr::SimulatedRope>();
    state.counters["game_s_per_s"] = benchmark::Counter(
        kSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["dresses"] = dresses ? static_cast<double>(dresses->Dresses().size()) : 0.0;
    state.counters["particles"] = rope ? rope->ActiveParticleCount() : 0;
    autoplay.reset();  // it saves as it goes
    std::filesystem::remove_all(folder);
}
BENCHMARK(BotPlays)
    ->ArgName("rope_step")
    ->Arg(0)
    ->Arg(9)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
