// Saving and loading a well-played record: 12 items, 20 upgrades, 50 events in each list.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "game/core/GameDataFormat.h"
#include "game/core/SaveLoadController.h"

namespace rr::game {
namespace {

// Builds the same record on each call, so the save and load benches measure identical data.
GameData PlayedRecord() {
    GameData data;
    data.money = 987654;
    data.version = "1.4.2";
    data.level = 49;
    for (int i = 0; i < 12; ++i) {
        // Even indices become adders and odd ones multipliers, with values cycling from 1 to 5: i
        // = 7 gives a Multiplier of 1 + 7 % 5 = 3.
        data.ItemDatas.push_back(
            std::make_shared<ItemData>(i % 2 ? ItemType::Multiplier : ItemType::Adder, 1 + i % 5,
                                       Vec3{i * 1.1f, -0.5f, 3.25f}));
    }
    for (int i = 0; i < 20; ++i)
        data.UpgradeData["Upgrade" + std::to_string(i)] = i % 4;
    for (int i = 0; i < 50; ++i) {
        data.AddLevelEvent(i, GameData::EventType::Start);
        data.AddLevelEvent(i, GameData::EventType::End);
        // Integer division puts two failures on each level from 0 to 24, so levels repeat in this
        // list.
        data.AddLevelEvent(i / 2, GameData::EventType::Fail);
    }
    return data;
}

void BM_SaveToBytes(benchmark::State& state) {
    // Built before the loop, so only the saving is timed.
    const GameData data = PlayedRecord();
    for (auto _ : state)
        benchmark::DoNotOptimize(GameDataFormat::Save(data));
    // One more save after the timed loop supplies the size; multiplied by the iterations it gives
    // the throughput.
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(GameDataFormat::Save(data).size()));
}
BENCHMARK(BM_SaveToBytes)->Unit(benchmark::kMicrosecond);

void BM_LoadFromBytes(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = GameDataFormat::Save(PlayedRecord());
    for (auto _ : state)
        benchmark::DoNotOptimize(GameDataFormat::Load(bytes));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_LoadFromBytes)->Unit(benchmark::kMicrosecond);

/// The save file in a folder of its own under the system's temporary directory, as the data
/// folder of an engine.
class DataFolder {
public:
    // Constructing the engine makes it the newest one alive, so Engine::Current() returns it while
    // no other engine is entered. The body runs once both members exist, and creating a folder
    // that is already there is no error.
    DataFolder() : path_(std::filesystem::temp_directory_path() / "runway-rope-bench-savefile") {
        std::filesystem::create_directories(path_);
        engine_.application().SetPersistentDataPath(path_.string());
    }
    // The destructor body runs before the members are destroyed, so the path is still valid here.
    ~DataFolder() { std::filesystem::remove_all(path_); }

private:
    Engine engine_;
    std::filesystem::path path_;
};

// Through the file system, flushed to the disk as every save is.
void BM_SaveData(benchmark::State& state) {
    // Must stay alive for the whole loop: its destructor deletes the folder.
    DataFolder folder;
    const GameData data = PlayedRecord();
    for (auto _ : state)
        SaveLoadController::SaveData(&data);
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMicrosecond);

void BM_LoadData(benchmark::State& state) {
    DataFolder folder;
    const GameData data = PlayedRecord();
    // One save before timing starts gives every load a file to read.
    SaveLoadController::SaveData(&data);
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveLoadController::LoadData());
}
BENCHMARK(BM_LoadData)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rr::game
