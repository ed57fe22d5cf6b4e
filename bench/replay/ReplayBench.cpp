// A replay of 30 minutes of the bot's play (from a fresh record, seed 1): how large its file is,
// and how fast it plays back headless, in game seconds per wall second, checking the recorded
// state hashes as it goes.
#include <benchmark/benchmark.h>

#include "engine/app/ReplayRecorder.h"
#include "engine/log/Log.h"
#include "tools/autoplay/Autoplay.h"
#include "tools/replay/Playback.h"

namespace {

const rr::Replay& ThirtyMinutes() {
    static const rr::Replay replay = [] {
        rr::autoplay::Autoplay::Def def;
        def.record = true;
        rr::autoplay::Autoplay bot(def);
        bot.Play(30.0 * 60.0);
        return bot.session().engine().recorder()->replay();
    }();
    return replay;
}

void ReplayPlaysBack(benchmark::State& state) {
    rr::Log::SetEcho(false);
    const rr::Replay& replay = ThirtyMinutes();
    double gameSeconds = 0.0;
    for (auto _ : state) {
        rr::replay::Playback playback(replay);
        const rr::replay::PlaybackResult result = playback.Run();
        if (result.partedAt)
            state.SkipWithError("the playback parted from the recording");
        for (const rr::Replay::Frame& frame : replay.frames)
            gameSeconds += frame.dt;
    }
    state.counters["file_KB"] = static_cast<double>(replay.Encode().size()) / 1000.0;
    state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(ReplayPlaysBack)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
