// autoplay: the bot plays the game headless, as fast as the machine goes.
//   autoplay [--seed N] [--minutes M]          plays M game minutes (60) and tells how fast
//   autoplay --soak HOURS                      plays that long with every check; fails on a fault
//   autoplay --report DIR [--content FOLDER]   writes the balance series and the report with
//                                              plots, the first content also played without
//                                              upgrades; a second --content sets two side by side
//   autoplay --series DIR [--seed N] [--minutes M] [--content FOLDER]
//                                              one play's balance series; fails on a fault
//   autoplay sweep SWEEP.json --out DIR [...]  many plays of content variants (sweep.py)
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/ReplayRecorder.h"
#include "engine/args/ArgumentParser.h"
#include "engine/build/Build.h"
#include "engine/log/Log.h"
#include "engine/storage/Storage.h"
#include "tools/autoplay/Autoplay.h"

namespace {

using rr::ArgumentParser;
using rr::autoplay::Autoplay;

constexpr const char* kUsage =
    "usage: autoplay [--seed N] [--minutes M] [--expect-hash HEX] [--record FILE]\n"
    "       autoplay --soak HOURS [--seed N]\n"
    "       autoplay --report DIR [--minutes M] [--content FOLDER [--content FOLDER]]\n"
    "       autoplay --series DIR [--seed N] [--minutes M] [--content FOLDER]\n"
    "       autoplay sweep SWEEP.json --out DIR [--jobs N] [--scheduler ADDRESS]\n";

struct Options {
    std::uint64_t seed = 1;
    double minutes = 60.0;
    std::optional<double> soakHours;
    std::optional<std::filesystem::path> reportFolder;
    std::optional<std::filesystem::path> seriesFolder;
    std::vector<std::string> contentFolders;
    std::optional<std::string> expectedHash;
    std::optional<std::string> recordFile;
};

std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    double seed = 1.0;
    double soakHours = -1.0;  // none unless given
    ArgumentParser parser;
    parser.Value("--expect-hash", ArgumentParser::Text(options.expectedHash))
        .Value("--record", ArgumentParser::Text(options.recordFile))
        .Value("--content",
               [&options](std::string_view value) {
                   options.contentFolders.emplace_back(value);
                   return std::string();
               })
        .Value("--report", ArgumentParser::Text(options.reportFolder))
        .Value("--series", ArgumentParser::Text(options.seriesFolder))
        .Value("--seed", ArgumentParser::Number(0.0, seed))
        .Value("--minutes", ArgumentParser::Number(0.0, options.minutes))
        .Value("--soak", ArgumentParser::Number(0.0, soakHours));
    if (!parser.Parse(argc, argv).empty() || options.contentFolders.size() > 2)
        return std::nullopt;
    options.seed = static_cast<std::uint64_t>(seed);
    if (soakHours >= 0.0)
        options.soakHours = soakHours;
    return options;
}

struct Played {
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
};

// Plays, closes the run and measures both clocks. Finish has to come before PrintSummary, since it
// fills in the first and last stretch. The game time is read back from the session and not taken
// from the request. The wall time comes from a steady clock, which changes to the system time do
// not disturb.
Played PlayTimed(Autoplay& autoplay, double seconds) {
    const auto start = std::chrono::steady_clock::now();
    autoplay.Play(seconds);
    autoplay.Finish();
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    return {autoplay.session().GameSeconds(), wall.count()};
}

void PrintSummary(Autoplay& autoplay, const Played& played) {
    const auto& stats = autoplay.bot().stats();
    const auto& ledger = autoplay.ledger();
    const auto& soak = autoplay.soak();
    std::printf("game time      %.0f s (%.2f h)\n", played.gameSeconds,
                played.gameSeconds / 3600.0);
    std::printf("wall time      %.2f s\n", played.wallSeconds);
    std::printf("speed          %.0f game seconds per wall second\n",
                played.gameSeconds / played.wallSeconds);
    std::printf(
        "money          %d at the end; paid by dresses %lld, prizes %lld, spent %lld, cheats "
        "%lld\n",
        autoplay.LastView().money, ledger.Paid(), ledger.Prizes(), ledger.Spent(), ledger.Cheats());
    std::printf("unexplained    %lld money\n", ledger.Unexplained());
    if (ledger.LostToTheCap() > 0)
        std::printf("past the cap   %lld money the record could not hold\n", ledger.LostToTheCap());
    std::printf("errors logged  %d\n", soak.Errors());
    std::printf("save checks    %d\n", soak.SaveChecks());
    std::printf("NaNs           %d\n", soak.NaNs());
    for (const auto& [at, census] : soak.Samples()) {
        if (static_cast<long long>(at + 0.5) % 3600 == 0)
            std::printf("at %4.1f h      %s\n", at / 3600.0, census.Describe().c_str());
    }
    std::printf("first stretch  %s\n", soak.First().Describe().c_str());
    std::printf("last stretch   %s\n", soak.Last().Describe().c_str());
    std::printf(
        "moves          %d items, %d rope steps, %d upgrade tiers, %d merges, %d items moved "
        "into the rope's way, %d lays (%d of them re-lays; %d left the anchor loose; %d times it "
        "was hidden by an item), %d taps, %d level changes\n",
        stats.itemsBought, stats.lengthsBought, stats.upgradesBought, stats.merges, stats.arranges,
        stats.lays, stats.relays, stats.failedLays, stats.anchorHidden, stats.taps,
        stats.levelChanges);
    // How long each level took, from the win before it (or the start) to its own.
    std::string levels;
    double since = 0.0;
    for (const double at : stats.levelsWonAt) {
        levels += (levels.empty() ? "" : ", ") +
                  std::to_string(static_cast<int>((at - since) / 60.0 + 0.5)) + " min";
        since = at;
    }
    std::printf("levels won     %zu (%s)\n", stats.levelsWonAt.size(), levels.c_str());
    std::printf("state hash     %016llx\n", static_cast<unsigned long long>(autoplay.StateHash()));
    for (const std::string& problem : ledger.Problems())
        std::printf("PROBLEM  %s\n", problem.c_str());
    for (const std::string& problem : soak.Problems())
        std::printf("PROBLEM  %s\n", problem.c_str());
}

// The scripts sit beside this program; their arguments go to them as they are, never through a
// shell.
int RunScript(const char* name, const std::vector<std::string>& scriptArgs) {
    const std::filesystem::path script =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
    std::vector<std::string> args{"/usr/bin/python3", script.string()};
    args.insert(args.end(), scriptArgs.begin(), scriptArgs.end());
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::execv(argv[0], argv.data());
        std::perror("autoplay: cannot run /usr/bin/python3");
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) < 0)
        return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

int Report(const Options& options) {
    std::vector<std::string> contents = options.contentFolders;
    if (contents.empty())
        contents.emplace_back();
    // Each content folder played by the bot, and the first a second time by a bot that buys no
    // upgrades: what the upgrades are worth.
    struct Run {
        std::string content;
        bool buyUpgrades;
    };
    std::vector<Run> plays{{contents[0], true}, {contents[0], false}};
    for (std::size_t i = 1; i < contents.size(); ++i)
        plays.push_back({contents[i], true});
    std::vector<std::string> runs;
    for (const Run& play : plays) {
        const std::string& content = play.content;
        std::string name =
            content.empty() ? "shipped" : std::filesystem::path(content).filename().string();
        if (name.empty())
            name = std::filesystem::path(content).parent_path().filename().string();
        if (!play.buyUpgrades)
            name += "-no-upgrades";
        if (std::find(runs.begin(), runs.end(), name) != runs.end())
            name += "-" + std::to_string(runs.size() + 1);
        Autoplay::Def def;
        def.seed = options.seed;
        def.contentFolder = content;
        def.buyUpgrades = play.buyUpgrades;
        Autoplay autoplay(def);
        const Played played = PlayTimed(autoplay, 60.0 * options.minutes);
        std::printf("== %s\n", name.c_str());
        PrintSummary(autoplay, played);
        autoplay.balance().Write(*options.reportFolder / name);
        runs.push_back(name);
    }
    runs.insert(runs.begin(), options.reportFolder->string());
    return RunScript("report.py", runs);
}

// One play of one seed on one content folder, its series written for a sweep to gather; a play
// that fails the soak's checks says so and fails.
int Series(const Options& options) {
    Autoplay::Def def;
    def.seed = options.seed;
    if (!options.contentFolders.empty())
        def.contentFolder = options.contentFolders.front();
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's own bookkeeping grows the memory; the other counts are still compared.
    def.soak.checkMemory = false;
#endif
    Autoplay autoplay(def);
    // A play of no time only loads the content, which refuses a broken file: a sweep's check.
    if (options.minutes <= 0.0)
        return 0;
    const Played played = PlayTimed(autoplay, 60.0 * options.minutes);
    PrintSummary(autoplay, played);
    autoplay.balance().Write(*options.seriesFolder);
    return autoplay.Passed() ? 0 : 1;
}

}  // namespace

static int Run(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "sweep")
        return RunScript("sweep.py", std::vector<std::string>(argv + 2, argv + argc));
    const std::optional<Options> options = Parse(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    rr::Log::SetEcho(false);
    if (options->reportFolder)
        return Report(*options);
    if (options->seriesFolder)
        return Series(*options);

    Autoplay::Def def;
    def.seed = options->seed;
    if (!options->contentFolders.empty())
        def.contentFolder = options->contentFolders.front();
#if defined(__SANITIZE_ADDRESS__)
    def.soak.checkMemory = false;
#endif
    def.record = options->recordFile.has_value();
    // The golden sessions are of a development build's scene (its debug tools in it), whichever
    // build plays them, so a player's build checks the same values.
    if (options->expectedHash)
        rr::Build::SetDevelopment(true);
    Autoplay autoplay(def);
    const double seconds =
        options->soakHours ? 3600.0 * *options->soakHours : 60.0 * options->minutes;
    const Played played = PlayTimed(autoplay, seconds);
    PrintSummary(autoplay, played);
    if (options->recordFile) {
        const std::vector<std::uint8_t> bytes =
            autoplay.session().engine().recorder()->replay().Encode();
        rr::Storage::WriteAtomic(*options->recordFile, bytes);
        std::printf("replay         %s, %zu bytes\n", options->recordFile->c_str(), bytes.size());
    }
    if (options->soakHours && !autoplay.Passed())
        return 1;
    if (options->expectedHash) {
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016llx",
                      static_cast<unsigned long long>(autoplay.StateHash()));
        if (*options->expectedHash != hash) {
            std::printf(
                "The state hash is %s, not %s: this game is not the one that made the "
                "golden value. If the game changed on purpose, put %s in "
                "tools/autoplay/golden-state-hashes.txt and say why in the commit.\n",
                hash, options->expectedHash->c_str(), hash);
            return 1;
        }
    }
    return 0;
}

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "autoplay: %s\n", error.what());
        return 1;
    }
}
