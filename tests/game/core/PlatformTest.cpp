// The platform's own binary formatter (Mono) as the judge of what the game writes and reads.
// Skipped where Mono is not installed.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

#include "game/core/GameDataFormat.h"
#include "tests/support/PlatformReader.h"
#include "tests/support/SaveFileTesting.h"
#include "tests/support/TempDir.h"
#include "tools/savefile/GameDataJson.h"

namespace rr::game {
namespace {

namespace fs = std::filesystem;

// Writes the bytes in hex between quotes, so "Z" gives "5a" and an empty string gives a bare pair
// of quotes, distinct from the word null. Text outside ASCII can then be compared without regard
// to console encodings.
std::string Text(const std::optional<std::string>& text) {
    if (!text)
        return "null";
    std::string hex = "\"";
    char digits[3];
    // The bytes are taken as unsigned. A negative char would be widened to ffffffc3 and cut to
    // "ff" by the three-byte buffer, instead of giving "c3".
    for (unsigned char c : *text) {
        std::snprintf(digits, sizeof digits, "%02x", c);
        hex += digits;
    }
    return hex + "\"";
}

// Prints the bit pattern, so 1.0f is 3f800000. A decimal form could hide a difference in the last
// bit or between zero and minus zero.
std::string Bits(float value) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", std::bit_cast<std::uint32_t>(value));
    return hex;
}

// Follows the growth of a .NET list, which starts at 4 and doubles: 0 stays 0, 3 gives 4, 5 gives
// 8 and 17 gives 32.
int Capacity(std::size_t n) {
    return n == 0 ? 0 : static_cast<int>(std::max<std::size_t>(4, std::bit_ceil(n)));
}

/// What the platform reader prints for a record (see Platform.cs); capacities as the game
/// writes them.
std::string PlatformView(const GameData& d) {
    // The result is compared as one string, so the order of the lines, the spaces and the spelling
    // of the names are all part of the agreement with the reader.
    std::ostringstream out;
    auto flag = [](bool b) { return b ? "true" : "false"; };
    auto list = [&](const char* name, const std::vector<std::int32_t>& values) {
        out << name << " size " << values.size() << " capacity " << Capacity(values.size()) << " :";
        for (std::int32_t v : values)
            out << " " << v;
        out << "\n";
    };
    out << "highScore " << d.highScore << "\nnumberOfSessions " << d.numberOfSessions << "\nmoney "
        << d.money << "\nplayerName " << Text(d.playerName) << "\nadsDisabled "
        << flag(d.adsDisabled) << "\nversion " << Text(d.version) << "\nlevel " << d.level
        << "\nstage " << d.stage << "\naudioMuted " << flag(d.audioMuted) << "\nhapticMuted "
        << flag(d.hapticMuted) << "\nAttemptCount " << d.AttemptCount << "\nUpgradeData count "
        << d.UpgradeData.size() << " comparer GenericEqualityComparer`1\n";
    // The map yields its keys in byte order, not in the order they were inserted or stored in a
    // file.
    for (const auto& [key, value] : d.UpgradeData)
        out << "UpgradeData " << Text(key) << " " << value << "\n";
    out << "ItemDatas size " << d.ItemDatas.size() << " capacity " << Capacity(d.ItemDatas.size())
        << "\n";
    for (std::size_t i = 0; i < d.ItemDatas.size(); ++i) {
        const ItemData& item = *d.ItemDatas[i];
        out << "ItemDatas " << i << " " << static_cast<int>(item.Type) << " " << item.Rank << " "
            << Bits(item._pX) << " " << Bits(item._pY) << " " << Bits(item._pZ);
        // Compares the shared pointers and not the values, so two equal but separate items are not
        // reported as the same. If slots 0 and 2 hold one item, the line for slot 2 ends in " same
        // 0".
        const auto first =
            std::find(d.ItemDatas.begin(), d.ItemDatas.end(), d.ItemDatas[i]) - d.ItemDatas.begin();
        if (static_cast<std::size_t>(first) != i)
            out << " same " << first;
        out << "\n";
    }
    out << "ItemPriceIndex " << d.ItemPriceIndex << "\nItemTypeIndex " << d.ItemTypeIndex
        << "\nWinPrizeIndex " << d.WinPrizeIndex << "\nLosePrizeIndex " << d.LosePrizeIndex
        << "\nRopeLengthIndex " << d.RopeLengthIndex << "\nHasTutorialShown "
        << flag(d.HasTutorialShown) << "\n";
    list("levelStartEventLevels", d.levelStartEventLevels);
    list("levelEndEventLevels", d.levelEndEventLevels);
    list("levelFailEventLevels", d.levelFailEventLevels);
    return out.str();
}

// Turns "size 3 capacity 4 :" into "size 3 :". A file from the platform may carry another capacity
// than the game would write, and that is no difference in content.
std::string WithoutCapacities(const std::string& text) {
    return std::regex_replace(text, std::regex(" capacity [0-9]+"), "");
}

/// Skipped where the platform reader cannot run.
class PlatformTest : public ::testing::Test {
protected:
    // A machine without Mono skips the tests, but a reader that fails to build where Mono exists
    // is a failure. Either way the test body does not run.
    void SetUp() override {
        if (!test::PlatformReader::Installed())
            GTEST_SKIP() << "Mono (mono-runtime, mono-mcs) is not installed";
        ASSERT_TRUE(test::PlatformReader::Ready()) << "the platform reader did not build";
    }
};

// The names become file names and the keys of the reader's answers, so they must differ from each
// other.
std::vector<std::pair<std::string, GameData>> RecordsTheGameSaves() {
    std::vector<std::pair<std::string, GameData>> records;
    records.emplace_back("fresh", GameData{});
    records.emplace_back("sample", test::SampleRecord());
    records.emplace_back("full",
                         GameDataJson::FromJson(test::ReadText(test::FixturePath("full.json"))));
    GameData big = test::SampleRecord();
    // An empty name beside a null version checks that the two are kept apart in the file.
    big.playerName = "";
    big.version = std::nullopt;
    for (int i = 0; i < 9; ++i) {
        big.ItemDatas.push_back(
            std::make_shared<ItemData>(ItemType::Adder, i, Vec3{float(i), -1.0f / 3, 1e30f}));
    }
    big.ItemDatas.push_back(big.ItemDatas[4]);  // one record on the list twice
    // "Größe" has five characters but seven bytes in UTF-8, so a string length counted in
    // characters would show up here.
    for (const char* name : {"Speed", "Income", "Length", "Größe", "✓", "Z"})
        big.UpgradeData[name] = 7;
    // At least 17 entries take the list beyond a capacity of 16, so the rounding up to a power of
    // two is exercised on a longer list.
    for (int i = 0; i < 17; ++i)
        big.AddLevelEvent(i, GameData::EventType::Start);
    big.money = std::numeric_limits<std::int32_t>::min();
    records.emplace_back("big", big);
    // A new record has a player name by default, so the null has to be set explicitly.
    GameData unnamed;
    unnamed.playerName = std::nullopt;
    unnamed.UpgradeData["Only"] = -1;
    records.emplace_back("unnamed", unnamed);
    return records;
}

TEST_F(PlatformTest, ThePlatformReadsBackExactlyWhatTheGameSaves) {
    const test::TempDir dir;
    std::vector<fs::path> files;
    const auto records = RecordsTheGameSaves();
    for (const auto& [name, record] : records) {
        files.push_back(dir.Path() / (name + ".tolvik"));
        test::WriteBytes(files.back().string(), GameDataFormat::Save(record));
    }
    // The reader gets all files in one call, after the last has been written, and its answers are
    // looked up by file name. A missing answer makes at() throw, so it cannot pass unnoticed.
    const auto views = test::PlatformReader::Read(files);
    for (const auto& [name, record] : records) {
        EXPECT_EQ(views.at(name + ".tolvik"), PlatformView(record)) << name;
    }
}

TEST_F(PlatformTest, TheGameReadsThePlatformsOwnFilesAsThePlatformDoes) {
    // The genuine fixtures, and the platform's files of what the game never writes: stale list
    // slots, a string referenced twice, dictionary slots out of insertion order, an emptied
    // dictionary, a long null run, one item listed twice.
    std::vector<fs::path> files = {test::FixturePath("fresh.tolvik"),
                                   test::FixturePath("full.tolvik")};
    for (const auto& entry : fs::directory_iterator(test::PlatformReader::CasesFolder()))
        files.push_back(entry.path());
    // Two fixtures and five cases. Without the count, a folder with missing cases would let the
    // test pass on fewer files.
    ASSERT_EQ(files.size(), 7u);
    const auto views = test::PlatformReader::Read(files);
    for (const fs::path& file : files) {
        // The game loads the file and prints what it understood in the reader's layout, so
        // agreement means both drew the same record from the same bytes.
        const GameData loaded = GameDataFormat::Load(test::ReadBytes(file.string()));
        EXPECT_EQ(WithoutCapacities(views.at(file.filename().string())),
                  WithoutCapacities(PlatformView(loaded)))
            << file.filename();
    }
    // Checks one file against written-out values, so the test does not rest on the agreement of
    // two readers alone.
    const GameData slots = GameDataFormat::Load(
        test::ReadBytes((test::PlatformReader::CasesFolder() / "slots.tolvik").string()));
    EXPECT_EQ(slots.UpgradeData,
              (std::map<std::string, std::int32_t>{{"Alpha", 1}, {"Delta", 4}, {"Gamma", 3}}));
}

}  // namespace
}  // namespace rr::game
