// Every data asset of the game scene broken in the ways a designer's slip or a hostile edit can
// break it, each booted as the player boots the game, in a process of its own so that a crash
// counts instead of stopping the table. The goal: every one shows that the game's data is
// damaged and names the file and the field in the log; none crashes, none loads as if all
// were well.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/content/Content.h"
#include "engine/log/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/scenes/Scenes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace rr::game {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// One row of the table. `edit` wins over `text`: Break looks at `text` only when there is no edit,
// so the "" in the rows with an edit has no effect, while "" without an edit removes the file.
struct Breakage {
    const char* name;
    const char* file;
    /// Changes the asset's JSON; without it, `text` replaces the file (empty: no file at all).
    std::function<void(Json&)> edit;
    // Raw text serves the cases that a Json value cannot carry through a parse and a dump: broken
    // syntax, a key given twice (an object keeps one value per key) and 1e400, which does not fit
    // a double.
    std::string text;
    /// What the log must say: the file, the field and what is wrong.
    std::string expected;
};

// An array of `count` copies of `entry`, for the rows that go past a limit on entries: 20000 is
// well over the limit of 10000, and 10001 is over it by just one.
Json Many(std::size_t count, const Json& entry) {
    return Json(std::vector<Json>(count, entry));
}

// Each edit starts from the genuine asset, so the rest of the file stays valid and the named field
// is the one to be reported. The rows rely on the assets' present keys and lengths: on a Json that
// can be changed, operator[] adds a missing key and pads a short array with nulls, so after a
// rename or a cut an edit would quietly build something else. The expected texts are matched as
// parts of a log line and may stop early, as "expected at least" does.
std::vector<Breakage> Breakages() {
    const std::string progression = "progression.json: ";
    const std::string money = "money_per_level.json: ";
    const std::string upgrades = "upgrades.json: ";
    const std::string order = "levels/level_order.json: ";
    const std::string level = "levels/catwalk.json: ";
    return {
        {"no progression file", "progression.json", {}, "", progression + "cannot open"},
        {"progression not JSON",
         "progression.json",
         {},
         "{\"itemPrices\": [1,",
         progression + "not valid JSON"},
        {"item prices missing", "progression.json", [](Json& j) { j.erase("itemPrices"); }, "",
         progression + "itemPrices: missing"},
        {"item price of text", "progression.json", [](Json& j) { j["itemPrices"][2] = "ten"; }, "",
         progression + "itemPrices[2]: expected an integer"},
        {"negative item price", "progression.json", [](Json& j) { j["itemPrices"][0] = -5; }, "",
         progression + "itemPrices[0]: expected a price of 0 or more"},
        {"negative length price", "progression.json", [](Json& j) { j["lengthPrices"][3] = -1; },
         "", progression + "lengthPrices[3]: expected a price of 0 or more"},
        {"zero rope length", "progression.json", [](Json& j) { j["ropeLengths"][0] = 0; }, "",
         progression + "ropeLengths[0]: expected a length above 0"},
        {"negative rope length", "progression.json", [](Json& j) { j["ropeLengths"][1] = -3; }, "",
         progression + "ropeLengths[1]: expected a length above 0"},
        {"absurd rope length", "progression.json", [](Json& j) { j["ropeLengths"][2] = 1e9; }, "",
         progression + "ropeLengths[2]: expected a length above 0 and at most 1000"},
        {"too few rope lengths", "progression.json",
         [](Json& j) { j["ropeLengths"] = Json::array({8}); }, "",
         progression + "ropeLengths: expected at least"},
        {"zero multiplier", "progression.json", [](Json& j) { j["multiplierValues"][0] = 0; }, "",
         progression + "multiplierValues[0]: expected a multiplier from 0.001 to 1000"},
        {"negative multiplier", "progression.json", [](Json& j) { j["multiplierValues"][1] = -2; },
         "", progression + "multiplierValues[1]: expected a multiplier from 0.001 to 1000"},
        {"denormal multiplier", "progression.json",
         [](Json& j) { j["multiplierValues"][2] = 1e-45; }, "",
         progression + "multiplierValues[2]: expected a multiplier from 0.001 to 1000"},
        {"absurd multiplier", "progression.json", [](Json& j) { j["multiplierValues"][3] = 1e30; },
         "", progression + "multiplierValues[3]: expected a multiplier from 0.001 to 1000"},
        {"negative adder", "progression.json", [](Json& j) { j["adderValues"][1] = -1e38; }, "",
         progression + "adderValues[1]: expected a value of 0 or more and at most 1000000000"},
        {"number past a double",
         "progression.json",
         {},
         R"({"itemPrices": [10, 1e400]})",
         progression + "itemPrices[1]: number out of range (1e400)"},
        {"key given twice",
         "progression.json",
         {},
         R"({"itemPrices": [10], "itemPrices": [-1]})",
         progression + "itemPrices: given twice"},
        {"value past a float", "progression.json", [](Json& j) { j["adderValues"][0] = 1e39; }, "",
         progression + "adderValues[0]: expected a number that fits a 32-bit float"},
        {"unknown item type", "progression.json", [](Json& j) { j["itemTypes"][1] = "Divider"; },
         "", progression + "itemTypes[1]: expected \"Adder\" or \"Multiplier\""},
        {"dress model without a template", "progression.json",
         [](Json& j) { j["dressDatas"][2]["dressTemplate"] = "DressLacy"; }, "",
         progression + "dressDatas[2].dressTemplate: no template is named \"DressLacy\""},
        {"dress range upside down", "progression.json",
         [](Json& j) { j["dressDatas"][1]["maxPrice"] = 5; }, "",
         progression + "dressDatas[1].maxPrice: below minPrice"},
        {"item prices far too many", "progression.json",
         [](Json& j) { j["itemPrices"] = Many(20000, 10); }, "",
         progression + "itemPrices: expected at most 10000 entries, found 20000"},

        {"no money file", "money_per_level.json", {}, "", money + "cannot open"},
        {"money not JSON", "money_per_level.json", {}, "money", money + "not valid JSON"},
        {"money of text", "money_per_level.json", [](Json& j) { j["money"][1] = "lots"; }, "",
         money + "money[1]: expected an integer"},
        {"negative money", "money_per_level.json", [](Json& j) { j["money"][2] = -100; }, "",
         money + "money[2]: expected an amount of 0 or more"},
        {"no money at all", "money_per_level.json", [](Json& j) { j["money"] = Json::array(); }, "",
         money + "money: expected at least 1 entry"},
        {"money far too long", "money_per_level.json",
         [](Json& j) { j["money"] = Many(20000, 100); }, "",
         money + "money: expected at most 10000 entries"},

        {"no upgrades file", "upgrades.json", {}, "", upgrades + "cannot open"},
        {"an upgrade missing", "upgrades.json", [](Json& j) { j.erase("CoinValueUpgrade"); }, "",
         upgrades + "CoinValueUpgrade: missing"},
        {"a ladder of one tier", "upgrades.json",
         [](Json& j) { j["DressSpeedUpgrade"] = Json::array({j["DressSpeedUpgrade"][0]}); }, "",
         upgrades + "DressSpeedUpgrade: expected at least 2 entries, found 1"},
        {"negative upgrade price", "upgrades.json",
         [](Json& j) { j["DressPriceUpgrade"][2]["price"] = -50; }, "",
         upgrades + "DressPriceUpgrade[2].price: expected a price of 0 or more"},
        {"a pace of 0", "upgrades.json", [](Json& j) { j["DressSpeedUpgrade"][1]["value"] = 0; },
         "", upgrades + "DressSpeedUpgrade[1].value: expected a factor from 0.1 to 10"},
        {"a starting price of text", "upgrades.json",
         [](Json& j) { j["DressPriceUpgrade"][1]["value"] = "five"; }, "",
         upgrades + "DressPriceUpgrade[1].value: expected an integer"},
        {"a tier without its value", "upgrades.json",
         [](Json& j) { j["CoinValueUpgrade"][3].erase("value"); }, "",
         upgrades + "CoinValueUpgrade[3].value: missing"},

        {"no level order", "levels/level_order.json", {}, "", order + "cannot open"},
        {"order of a number", "levels/level_order.json", [](Json& j) { j["levelOrder"][1] = 7; },
         "", order + "levelOrder[1]: expected a string"},
        {"order of an empty name", "levels/level_order.json",
         [](Json& j) { j["levelOrder"][1] = ""; }, "",
         order + "levelOrder[1]: expected a name, found an empty string"},
        {"order naming a missing level", "levels/level_order.json",
         [](Json& j) { j["levelOrder"][2] = "levels/nowhere.json"; }, "",
         order + "levelOrder[2]: no content file is named \"levels/nowhere.json\""},
        {"order leaving the content", "levels/level_order.json",
         [](Json& j) { j["levelOrder"][1] = "../../../../etc/hostname"; }, "",
         order + "levelOrder[1]: expected a path inside the content folder"},
        {"money past a double",
         "money_per_level.json",
         {},
         R"({"money": [100, -1e400]})",
         money + "money[1]: number out of range (-1e400)"},
        {"order of tutorials only", "levels/level_order.json",
         [](Json& j) { j["levelOrder"] = Json::array({"levels/tutorial.json"}); }, "",
         order + "levelOrder: expected at least one level that is not a tutorial level"},
        {"order far too long", "levels/level_order.json",
         [](Json& j) { j["levelOrder"] = Many(10001, "levels/catwalk.json"); }, "",
         order + "levelOrder: expected at most 10000 entries"},

        {"level not JSON", "levels/catwalk.json", {}, "{", level + "not valid JSON"},
        {"level without its object", "levels/catwalk.json", [](Json& j) { j.erase("levelObject"); },
         "", level + "levelObject: missing"},
        {"level pin on a slot", "levels/catwalk.json",
         [](Json& j) {
             // Exactly the slot's own place, (-1.5, 1), as the expected message gives it.
             j["pins"][1] = Json::array({-1.5, 1.0});
         },
         "", level + "pins[1]: stands on the slot at (-1.5, 1), where an item goes"},
        {"level pin on the target", "levels/catwalk.json",
         [](Json& j) {
             // The target is at (2, -1.2), so this pin is 0.2 above it: the row needs a check for
             // standing too close, and a comparison for equal positions would not catch it.
             j["pins"][0] = Json::array({2.0, -1.0});
         },
         "", level + "pins[0]: stands on the anchor's target, (2, -1.2)"},
        {"level goal of an unknown kind", "levels/catwalk.json",
         [](Json& j) { j["goal"]["kind"] = "fame"; }, "",
         level + "goal.kind: expected one of itemRank, ropeStep, money, itemsBought, found "
                 "\"fame\""},
        {"level index of text", "levels/catwalk.json", [](Json& j) { j["levelIndex"] = "two"; }, "",
         level + "levelIndex: expected an integer"},
        {"tutorial flag of text", "levels/catwalk.json",
         [](Json& j) { j["isTutorialLevel"] = "no"; }, "",
         level + "isTutorialLevel: expected true or false"},
    };
}

/// How a boot with a broken asset ended.
enum Outcome : int {
    // The child hands these values to the parent as its exit status, of which only the low 8 bits
    // arrive, so each must stay within 0 to 255. The parent uses -1, which no exit status can be,
    // for a child that did not exit normally.
    kClear = 0,      // the damaged-data screen, and the file and field in the log
    kUnclear = 10,   // the load failed, but the player or the log is not told what
    kAccepted = 11,  // the game scene loaded as if nothing were wrong
    // Told apart from kUnclear by the log: no damaged-data screen and not one error by the last
    // frame.
    kHung = 12,      // neither, after a long while
    // The child starts out with this value, and it stays when an exception leaves Boot before an
    // outcome is returned.
    kThrew = 13,     // a failure escaped the game, which would end it
};

/// The content folder with one asset broken.
void Break(const Breakage& breakage, const fs::path& folder) {
    // `folder` must be a copy of the content, since the file is changed or removed in place.
    const fs::path file = folder / breakage.file;
    if (breakage.edit) {
        // Runs in the parent, before the fork: if the genuine asset is missing or does not parse,
        // the exception ends the whole test instead of counting as an outcome of this row.
        Json json = Json::parse(std::ifstream(file));
        breakage.edit(json);
        // Both file streams are temporaries, so the reading one is closed before this one
        // truncates the file, and the new text is fully written by the end of the statement,
        // before the child opens it.
        std::ofstream(file) << json.dump();
    } else if (breakage.text.empty()) {
        fs::remove(file);
    } else {
        std::ofstream(file) << breakage.text;
    }
}

// The message must match to the letter and its object must be active along with its parents, so a
// text that is in the scene but hidden does not count as shown.
bool ShowsDamagedData(const World& world) {
    for (Component* component : world.Components()) {
        const auto* text = dynamic_cast<const Text*>(component);
        if (text && text->gameObject().ActiveInHierarchy() &&
            text->text == "The game's data is damaged")
            return true;
    }
    return false;
}

/// Boots the game on the content folder, as the platform does, and tells how it ended; the
/// log's errors go to `report`.
Outcome Boot(const std::string& folder, const std::string& expected, FILE* report) {
    // Boot changes settings that outlive it, the echo and the content folder, and puts neither
    // back. That works because it runs in a child process that exits right afterwards; called in
    // the test's own process, it would leave the next rows with the wrong folder.
    Log::SetEcho(false);
    // Set up before the engine exists, so that errors from the very start of the boot are captured
    // too.
    test::LogCapture log;
    Content::SetFolder(folder);
    // A new folder for each boot keeps one row's saved data from reaching another. Being declared
    // before the engine, it is also destroyed after it.
    test::TempDir data;
    Engine engine;
    HeadlessPlatform platform{engine};
    engine.application().SetPersistentDataPath(data.Path().string());
    RegisterScenes(engine);
    engine.world().LoadScene(kBootSceneBuildIndex);
    // The content is read on another thread: frames go by until it is done, however long.
    for (int frame = 0; frame < 1000000; ++frame) {
        // The bound counts frames, not seconds of real time: a million ticks of 0.02 make 20000
        // seconds of game time.
        engine.Tick(0.02f);
        // Reaching the game scene decides the outcome at once, whatever errors were logged on the
        // way: a logged complaint does not make up for loading damaged data.
        if (engine.world().ActiveScene().Name() == "Game")
            return kAccepted;
        if (ShowsDamagedData(engine.world()))
            break;
    }
    // The loop below does not stop at the first match, so the report holds every error, and a
    // failed row can show all that was said. One line containing the expected text is enough.
    bool named = false;
    for (const std::string& error : log.Of(LogType::Error)) {
        std::fprintf(report, "%s\n", error.c_str());
        named = named || error.find(expected) != std::string::npos;
    }
    // The frames may have run out without the screen, so it is looked for again. Without it, any
    // logged error makes the outcome unclear and an empty log makes it hung; with it, the outcome
    // hangs on whether the expected text was found.
    if (!ShowsDamagedData(engine.world()))
        return log.Of(LogType::Error).empty() ? kHung : kUnclear;
    return named ? kClear : kUnclear;
}

TEST(BrokenAssets, EachShowsThatTheDataIsDamagedAndNamesTheFileAndTheField) {
    test::TempDir folders;
    // Read once in the parent. The children point Content at their own copies, but only in their
    // own memory, so this stays the genuine folder for every row.
    const fs::path genuine = Content::Folder();
    int tried = 0, clear = 0, crashed = 0, accepted = 0, unclear = 0;
    for (const Breakage& breakage : Breakages()) {
        // Named by the row's number, 0 for the first, so each row breaks a fresh copy and no
        // damage carries over to the next.
        const fs::path folder = folders.Path() / std::to_string(tried++);
        fs::copy(genuine, folder, fs::copy_options::recursive);
        Break(breakage, folder);
        // Output still buffered here would be copied into the child by the fork and could then be
        // printed twice.
        std::fflush(nullptr);
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        // A fork carries over only the calling thread. The engine is therefore built after it,
        // inside Boot, so that the thread reading the content is started in the child itself.
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipe[0]);
            FILE* report = ::fdopen(pipe[1], "w");
            int outcome = kThrew;
            try {
                outcome = Boot(folder.string(), breakage.expected, report);
            } catch (...) {
            }
            // Closing writes out the buffered report, which _exit would drop. _exit in turn keeps
            // the child from returning into the test, where it would go on with the table and
            // destroy its copy of `folders`, the parent's directory.
            std::fclose(report);
            ::_exit(outcome);
        }
        ::close(pipe[1]);
        std::string said;
        char buffer[4096];
        // Reading ends when no process holds the write end any more, which is why the parent
        // closes its own copy first. It must also come before waitpid: a child with more to say
        // than the pipe holds would block on writing while the parent waited for it to exit.
        for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, static_cast<std::size_t>(n));
        ::close(pipe[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child killed by a signal, as by a segmentation fault or an abort, has no exit status
        // and becomes -1.
        const int outcome = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // Each comparison adds 0 or 1. An escaped exception counts as a crash and a hang as
        // unclear, so the five outcomes and -1 fall into four totals.
        clear += outcome == kClear;
        accepted += outcome == kAccepted;
        crashed += outcome == -1 || outcome == kThrew;
        unclear += outcome == kUnclear || outcome == kHung;
        // An expectation, not an assertion, so the remaining rows still run and the totals cover
        // the whole table.
        EXPECT_EQ(outcome, kClear) << breakage.name << " (" << breakage.file << "), expected \""
                                   << breakage.expected << "\"; the log said:\n"
                                   << said;
    }
    // Printed on success as well, since the messages above appear only for rows that fail.
    std::printf("broken assets: %d tried, %d clear, %d crashed, %d silently accepted, %d unclear\n",
                tried, clear, crashed, accepted, unclear);
    ::testing::Test::RecordProperty("tried", tried);
    ::testing::Test::RecordProperty("clear", clear);
    ::testing::Test::RecordProperty("crashed", crashed);
    ::testing::Test::RecordProperty("accepted", accepted);
}

}  // namespace
}  // namespace rr::game
