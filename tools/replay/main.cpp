// replay: plays a recorded session headless at full speed and tells its state hash.
//   replay FILE [--hash-every N] [--expect-hash HEX] [--inputs-only]
// Stops at the first frame whose state hash is not the one the recording wrote there, and says
// which; with --expect-hash, fails unless the session ends with that hash. --inputs-only plays
// the recorded input without checking the recorded hashes (a replay kept as a test across
// changes to the game: only its end is checked).
#include <cstdio>
#include <optional>
#include <string>

#include "engine/args/ArgumentParser.h"
#include "engine/log/Log.h"
#include "tools/replay/Playback.h"

namespace {

constexpr const char* kUsage =
    "usage: replay FILE [--hash-every N] [--expect-hash HEX] [--inputs-only]\n";

std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

int Run(int argc, char** argv) {
    std::optional<std::string> file;
    std::optional<std::string> expected;
    int every = 0;
    bool inputsOnly = false;
    rr::ArgumentParser parser;
    parser.Value("--hash-every", rr::ArgumentParser::WholeNumber(1, 1000000, every))
        .Value("--expect-hash", rr::ArgumentParser::Text(expected))
        .Flag("--inputs-only", [&inputsOnly] { inputsOnly = true; })
        .Operands(1, rr::ArgumentParser::Text(file));
    if (!parser.Parse(argc, argv).empty() || !file) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    rr::Replay recorded;
    try {
        recorded = rr::replay::ReadReplayFile(*file);
    } catch (const rr::ReplayError& error) {
        std::fprintf(stderr, "replay: %s\n", error.what());
        return 2;
    }
    rr::Log::SetEcho(false);
    rr::replay::Playback playback(recorded);
    rr::replay::Playback::Options options;
    options.every = every;
    options.checkRecordedHashes = !inputsOnly;
    options.onHash = [](std::size_t frame, std::uint64_t hash) {
        std::printf("frame %zu  state hash %s\n", frame, Hex(hash).c_str());
    };
    const rr::replay::PlaybackResult result = playback.Run(options);
    if (result.partedAt) {
        std::printf("parts from the recording at frame %zu: state hash %s, recorded %s\n",
                    *result.partedAt, Hex(result.hashThere).c_str(),
                    Hex(result.recordedThere).c_str());
        return 1;
    }
    std::printf("frames         %zu\n", result.frames);
    std::printf("state hash     %s\n", Hex(result.finalHash).c_str());
    if (expected && *expected != Hex(result.finalHash)) {
        std::printf(
            "The session ends with state hash %s, not %s. If the game changed on "
            "purpose, put %s in tools/replay/golden-replays.txt and say why in the "
            "commit.\n",
            Hex(result.finalHash).c_str(), expected->c_str(), Hex(result.finalHash).c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "replay: %s\n", error.what());
        return 1;
    }
}
