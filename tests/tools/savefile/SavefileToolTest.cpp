/*
 * Runs the savefile tool as a child process and calls GameDataJson directly, to check the
 * conversion between save files and JSON in both directions. The tool tests build a shell command,
 * then judge the exit code and the merged output that come back. Good input is compared with
 * fixture files, while bad input must fail with a message that names the cause. Tests that write
 * files do so in a temporary folder of their own. Many bad inputs are edits of the fixtures' text,
 * so they depend on the exact wording and layout of those files.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/support/SaveFileTesting.h"
#include "tests/support/TempDir.h"
#include "tools/savefile/GameDataJson.h"

namespace rr::game {
namespace {

using test::FixturePath;
using ::testing::HasSubstr;

// The exit code is -1 when the tool did not end by exiting, for example when a signal killed it,
// so it matches none of the codes expected here.
struct ToolRun {
    int exitCode;
    std::string output;  // standard output and standard error
};

ToolRun Savefile(const std::string& arguments) {
    // The shell parses the arguments as they stand, so callers put each path in single quotes
    // themselves. The redirection is needed because popen captures standard output alone.
    const std::string command = std::string("'") + RR_SAVEFILE_TOOL + "' " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    // Reads until fread returns 0, so the tool can finish writing before the pipe closes. An
    // output of 5000 bytes arrives as 4096 and then 904.
    while (std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, count);
    // pclose gives a wait status, not the exit code, so the code has to be unpacked from it.
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(SavefileTool, DumpPrintsExactlyTheCanonicalJsonOfTheGenuineFiles) {
    for (const char* name : {"fresh", "full"}) {
        const ToolRun run = Savefile("dump '" + FixturePath(std::string(name) + ".tolvik") + "'");
        EXPECT_EQ(run.exitCode, 0) << name;
        EXPECT_EQ(run.output, test::ReadText(FixturePath(std::string(name) + ".json"))) << name;
    }
}

TEST(SavefileTool, WriteMakesTheSaveFileThatTheJsonDescribes) {
    test::TempDir dir;
    // The / binds tighter than +, so the folder and file name are joined before the quotes go
    // round them.
    EXPECT_EQ(Savefile("write '" + FixturePath("fresh.json") + "' '" + dir / "fresh.tolvik" + "'")
                  .exitCode,
              0);
    EXPECT_EQ(test::ReadBytes(dir / "fresh.tolvik"), test::ReadBytes(FixturePath("fresh.tolvik")));
    EXPECT_EQ(
        Savefile("write '" + FixturePath("full.json") + "' '" + dir / "full.tolvik" + "'").exitCode,
        0);
    // The full record is checked by dumping it back, which proves equal content rather than equal
    // bytes as for the fresh one.
    EXPECT_EQ(Savefile("dump '" + dir / "full.tolvik" + "'").output,
              test::ReadText(FixturePath("full.json")));
}

TEST(SavefileTool, UnreadableInputFailsWithAClearMessage) {
    test::TempDir dir;
    test::WriteBytes(dir / "empty.tolvik", {});
    ToolRun run = Savefile("dump '" + dir / "empty.tolvik" + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output,
                HasSubstr("empty.tolvik: NRBF stream broken at byte 0: the stream is empty"));

    run = Savefile("dump '" + dir / "missing.tolvik" + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output, HasSubstr("cannot open"));

    // The text ends inside a string that is never closed.
    test::WriteBytes(dir / "bad.json", {'{', '"', 'x'});
    run = Savefile("write '" + dir / "bad.json" + "' '" + dir / "out.tolvik" + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output, HasSubstr("malformed JSON"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out.tolvik"));

    // An unknown command exits with 2, apart from the 1 of a command that failed.
    EXPECT_EQ(Savefile("frobnicate").exitCode, 2);
}

TEST(SavefileTool, WriteRefusesWhatTheGameWouldNotReadAndSaysWhy) {
    test::TempDir dir;
    const std::string fresh = test::ReadText(FixturePath("fresh.json"));
    // The 10 characters replaced are the name's 8 and its two quotes. The new name goes in
    // unescaped, so a case can carry raw bytes or its own JSON escapes.
    const auto withName = [&](const std::string& name) {
        std::string text = fresh;
        text.replace(text.find("\"Player 1\""), 10, "\"" + name + "\"");
        return text;
    };
    // The first name has 5242880 characters, over the limit of 4194304 bytes. The \xff literal is
    // split because a hex escape would otherwise swallow the following "a". The last case drops
    // the closing brace to append a second level.
    const std::pair<std::string, std::string> cases[] = {
        {withName(std::string(5 * 1024 * 1024, 'x')),
         "bytes, more than the 4194304 bytes the game reads"},
        {withName("Pl\xff"
                  "ayer"),
         "ill-formed UTF-8"},
        {withName("Pl\\udcff"
                  "ayer"),
         "surrogate"},
        {fresh.substr(0, fresh.rfind('}')) + ", \"level\": 3}", "level: given twice"},
    };
    for (const auto& [text, reason] : cases) {
        // The temporary stream closes at the end of the statement, so the tool sees the whole
        // text.
        std::ofstream(dir / "in.json", std::ios::binary) << text;
        const ToolRun run =
            Savefile("write '" + dir / "in.json" + "' '" + dir / "out.tolvik" + "'");
        EXPECT_EQ(run.exitCode, 1) << reason;
        EXPECT_THAT(run.output, HasSubstr(reason));
        EXPECT_FALSE(std::filesystem::exists(dir / "out.tolvik")) << reason;
    }
}

TEST(SavefileTool, DumpOfADamagedFileSaysWhyAndShowsWhatItHoldsUpToTheBreak) {
    test::TempDir dir;
    const std::vector<std::uint8_t> genuine = test::ReadBytes(FixturePath("full.tolvik"));
    // The fixture must hold at least 1500 bytes. The break is reported at 1278, before the cut,
    // and that number changes if the fixture does.
    test::WriteBytes(dir / "cut.tolvik", {genuine.begin(), genuine.begin() + 1500});
    const ToolRun run = Savefile("dump '" + dir / "cut.tolvik" + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output,
                HasSubstr("savefile: " + dir / "cut.tolvik" + ": NRBF stream broken at byte 1278"));
    // The record itself came before the break, with its numbers and its name.
    EXPECT_THAT(run.output, HasSubstr("\"class\": \"GameData\""));
    EXPECT_THAT(run.output, HasSubstr("\"money\": 123456"));
    EXPECT_THAT(run.output, HasSubstr("\"string\": \"Zoë ✓ Player\""));

    // resize_file needs an existing file, so an empty one is created first.
    std::ofstream{dir / "huge.tolvik"};
    std::filesystem::resize_file(dir / "huge.tolvik", 2'000'000'000);
    EXPECT_THAT(Savefile("dump '" + dir / "huge.tolvik" + "'").output,
                HasSubstr("huge.tolvik holds 2000000000 bytes, more than the"));
}

TEST(SavefileTool, AWriteThatFailsNamesTheFileItFailedOn) {
    test::TempDir dir;
    const std::string out = dir / "missing/out.tolvik";
    const ToolRun run = Savefile("write '" + FixturePath("fresh.json") + "' '" + out + "'");
    EXPECT_EQ(run.exitCode, 1);
    // Searching backwards from position 0 can match only there, so the message must open the
    // output.
    EXPECT_EQ(run.output.rfind("savefile: " + out + ": cannot create", 0), 0u) << run.output;
}

TEST(GameDataJson, RefusesJsonThatDoesNotDescribeARecordNamingTheField) {
    const std::string full = test::ReadText(FixturePath("full.json"));
    // Changes the first occurrence in a fresh copy. When the text is not found, replace throws, so
    // an altered fixture fails the test instead of passing unnoticed.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = full;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // 2147483648 is one past the largest Int32. The bits 0xbfa00000 mean -1.25, so pairing them
    // with 1.25 contradicts itself.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {replaced("\"money\": 123456,", ""), "GameData.money: missing"},
        {replaced("\"money\": 123456", "\"money\": 2147483648"),
         "GameData.money: out of the Int32 range"},
        {replaced("\"money\": 123456", "\"money\": 1.5"), "GameData.money: expected an integer"},
        {replaced("\"money\": 123456", "\"money\": 1, \"coins\": 2"),
         "GameData.coins: unknown field"},
        {replaced("\"audioMuted\": true", "\"audioMuted\": 1"),
         "GameData.audioMuted: expected true or false"},
        {replaced("\"version\": \"1.0.3\"", "\"version\": 103"),
         "GameData.version: expected a string or null"},
        {replaced("\"Multiplier (1)\"", "\"Multiplier (2)\""),
         "GameData.ItemDatas[1].Type: expected"},
        {replaced("0xbfa00000 (-1.25)", "0xbfa00000 (1.25)"),
         "GameData.ItemDatas[0]._pX: the bits and the decimal"},
        {replaced("0xbfa00000 (-1.25)", "-1.25"), "GameData.ItemDatas[0]._pX: expected \"0x"},
        {replaced("\"Speed\": 0", "\"Speed\": \"fast\""),
         "GameData.UpgradeData.Speed: expected an integer"},
        {replaced("3,\n    3\n", "3,\n    null\n"),
         "GameData.levelFailEventLevels[1]: expected an integer"},
        {"[]", "GameData: expected an object"},
        {replaced("\"money\": 123456", "\"money\": 1, \"money\": 123456"),
         "malformed JSON: GameData: money: given twice"},
        {replaced("\"Speed\": 0", "\"Speed\": 0, \"Speed\": 3"),
         "GameData: UpgradeData.Speed: given twice"},
        {replaced("\"Rank\": 2", "\"Rank\": -2"),
         "GameData.ItemDatas[2].Rank: expected a rank of 1"},
    };
    for (const auto& [text, reason] : cases) {
        try {
            GameDataJson::FromJson(text);
            ADD_FAILURE() << reason << ": accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(reason));
        }
    }
}

TEST(GameDataJson, FloatsShowTheirBitsAndTheShortestDecimalThatReadsBack) {
    // 0x80000000 is the sign bit alone, hence -0. 0x00000001 is about 1.4e-45, yet the single
    // digit of 1e-45 is enough to read back to it.
    const std::vector<std::pair<std::uint32_t, std::string>> cases = {
        {0x80000000, "0x80000000 (-0)"},        {0x3dcccccd, "0x3dcccccd (0.1)"},
        {0x40555555, "0x40555555 (3.3333333)"}, {0x33d6bf95, "0x33d6bf95 (1e-07)"},
        {0x7fc00123, "0x7fc00123 (nan)"},       {0xff800000, "0xff800000 (-inf)"},
        {0x00000001, "0x00000001 (1e-45)"},
    };
    for (const auto& [bits, text] : cases) {
        float value;
        std::memcpy(&value, &bits, sizeof value);
        EXPECT_EQ(GameDataJson::FloatText(value), text);
        // And the text reads back to the same bits, NaN payload included.
        GameData data;
        data.ItemDatas.push_back(std::make_shared<ItemData>(ItemType::Adder, 1, Vec3{value, 0, 0}));
        std::uint32_t back;
        const float read = GameDataJson::FromJson(GameDataJson::ToJson(data)).ItemDatas[0]->_pX;
        std::memcpy(&back, &read, sizeof back);
        // Compares bits because as floats a NaN never equals itself, and -0 would equal 0.
        EXPECT_EQ(back, bits) << text;
    }
}

}  // namespace
}  // namespace rr::game
