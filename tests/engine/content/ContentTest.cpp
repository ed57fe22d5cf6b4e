/*
 * Reads files through Content and fields through JsonField, and checks both the values and the
 * wording of refusals. Tests that need files of their own run in a fixture that points the shared
 * content folder at a temporary one and puts the old one back; the others use the default folder
 * or JSON held in memory. Failures arrive as ContentError, which ErrorOf turns into text to
 * compare.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/content/JsonField.h"
#include "tests/support/TempDir.h"

namespace rr {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Points the content folder at a fresh temporary folder for one test.
class ContentFolder : public ::testing::Test {
protected:
    void SetUp() override { Content::SetFolder(dir.Path().string()); }
    void TearDown() override { Content::SetFolder(previous); }

    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, closed at the end of the statement, so the text is in the
        // file when Write returns. Binary mode keeps line ends and zero bytes as given.
        std::ofstream(dir / name, std::ios::binary) << text;
    }

    // Read while the fixture is built, before SetUp changes the folder.
    std::string previous = Content::Folder();
    // Destroyed after TearDown, so Content no longer points here by then.
    test::TempDir dir;
};

// Returns "no error" when nothing is thrown, so a missing refusal shows up as a text that differs.
// Exceptions of other types pass through and fail the test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ContentError& error) {
        return error.what();
    }
    return "no error";
}

// Runs without the fixture, so it relies on TearDown having restored the folder if fixture tests
// ran first.
TEST(Content, ResolvesPathsAgainstTheSourceContentFolderByDefault) {
    EXPECT_EQ(Content::Folder(), RR_CONTENT_DIR);
    EXPECT_EQ(Content::PathOf("progression.json"),
              std::string(RR_CONTENT_DIR) + "/progression.json");
    EXPECT_NO_THROW(Content::ReadJson("progression.json"));
}

TEST_F(ContentFolder, ReadsTextAndJsonFromTheFolderSet) {
    Write("notes.txt", "line one\nline two\n");
    Write("asset.json", R"({"speed": 2.5})");
    EXPECT_EQ(Content::PathOf("asset.json"), dir / "asset.json");
    EXPECT_EQ(Content::ReadText("notes.txt"), "line one\nline two\n");
    EXPECT_EQ(Content::ReadJson("asset.json")["speed"], 2.5);
    // Longer than any read buffer, with bytes that text handling tends to lose.
    std::string big(20000, 'x');
    // A zero byte would end a C string early, and a carriage return can be changed by text mode.
    big[7] = '\0';
    big[9000] = '\r';
    Write("big.bin", big);
    EXPECT_EQ(Content::ReadText("big.bin"), big);
}

TEST_F(ContentFolder, NamesTheFileThatIsMissingOrNotJson) {
    Write("broken.json", R"({"speed": )");
    EXPECT_EQ(ErrorOf([] { Content::ReadText("absent.json"); }),
              "absent.json: cannot open " + (dir / "absent.json"));
    EXPECT_THAT(ErrorOf([] { Content::ReadJson("broken.json"); }),
                StartsWith("broken.json: not valid JSON: "));
    // On Linux a folder can be opened like a file and fails only when read, hence "cannot read"
    // and not "cannot open".
    std::filesystem::create_directory(dir / "folder.json");
    EXPECT_EQ(ErrorOf([] { Content::ReadText("folder.json"); }),
              "folder.json: cannot read " + (dir / "folder.json"));
    // An empty file is refused as JSON, not as a file that cannot be read.
    Write("empty.json", "");
    EXPECT_THAT(ErrorOf([] { Content::ReadJson("empty.json"); }),
                StartsWith("empty.json: not valid JSON: "));
}

TEST(Content, ParseJsonRefusesWhatTheParserWouldBendNamingTheField) {
    // Left alone, the parser would keep just one of two equal keys, and 1e400 is beyond a double's
    // largest value, about 1.8e308. The expected path is spelled from the root: `list`, its second
    // entry `[1]`, then `y`.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"a": 1, "a": 2})", "a: given twice"},
        {R"({"list": [{"x": 1}, {"y": 2, "y": 3}]})", "list[1].y: given twice"},
        {R"({"n": 1e400})", "n: number out of range (1e400)"},
        {R"({"deep": {"values": [1, 2, -1e400]}})", "deep.values[2]: number out of range (-1e400)"},
        {"[1e400]", "[0]: number out of range (1e400)"},
    };
    for (const auto& [text, message] : cases)
        EXPECT_EQ(ErrorOf([&] { Content::ParseJson(text, "a.json"); }),
                  std::string("a.json: ") + message)
            << text;
    // The same key in two objects, and a large number that still fits, are fine.
    EXPECT_EQ(Content::ParseJson(R"([{"a": 1}, {"a": 2e300}])", "a.json")[1]["a"], 2e300);
    // The rest of the message is the parser's own wording, so only the start is compared.
    EXPECT_THAT(ErrorOf([] { Content::ParseJson(R"({"a": })", "a.json"); }),
                StartsWith("a.json: not valid JSON: "));
}

TEST_F(ContentFolder, PathsThatLeaveTheContentFolderAreRefused) {
    Write("inside.json", "{}");
    std::filesystem::create_directory(dir / "levels");
    // "levels/../../x.json" goes one folder down and two up, which ends one above the content
    // folder. The message shows the refusal comes from the path, not from a failed open.
    for (const char* path : {"../inside.json", "/etc/hostname", "levels/../../x.json", ""}) {
        EXPECT_FALSE(Content::StaysInside(path)) << path;
        EXPECT_EQ(ErrorOf([&] { Content::ReadText(path); }),
                  std::string(path) + ": the path leaves the content folder");
    }
    EXPECT_TRUE(Content::IsFile("inside.json"));
    // A folder that exists is still not a file.
    EXPECT_FALSE(Content::IsFile("levels"));
    EXPECT_FALSE(Content::IsFile("absent.json"));
}

TEST(JsonField, ReadsTypedValuesAlongNestedPaths) {
    const auto json = nlohmann::json::parse(
        R"({"level": {"pins": [{"x": 1.5, "count": 3, "name": "pin", "on": true}]}})");
    const JsonField root("level.json", json);
    const JsonField pin = root["level"]["pins"][0];
    EXPECT_EQ(pin.Path(), "level.pins[0]");
    EXPECT_FLOAT_EQ(pin["x"].Float(), 1.5f);
    EXPECT_EQ(pin["count"].Int(), 3);
    EXPECT_EQ(pin["name"].Name(), "pin");
    EXPECT_TRUE(pin["on"].Bool());
    EXPECT_TRUE(pin.Has("x"));
    EXPECT_FALSE(pin.Has("y"));
    // Has on a number answers false; it does not throw as indexing it would.
    EXPECT_FALSE(pin["x"].Has("x"));
    // The 1 is the fewest entries accepted; the function then turns each entry into a value.
    EXPECT_EQ(root["level"]["pins"].Array(1, [](const JsonField& f) { return f["count"].Int(); }),
              std::vector<int>{3});
}

TEST(JsonField, NamesTheFileAndTheFieldOfEveryBadValue) {
    // Eight entries, so index 8 is the first past the end. 3000000000 and -3000000000 lie outside
    // the 32-bit range, which ends at 2147483647 and -2147483648, and 1e300 fits a double but not
    // a float, whose limit is about 3.4e38.
    const auto json = nlohmann::json::parse(R"({
        "items": [1, 2.5, "three", 3000000000, -3000000000, 1e300, true, ""],
        "empty": [], "object": {}
    })");
    const JsonField root("asset.json", json);
    const JsonField items = root["items"];
    struct Case {
        // Wrapped in a function because indexing alone can throw, and that must happen inside
        // ErrorOf.
        std::function<void()> read;
        std::string message;
    };
    // The last case builds its field straight from a value, so it has no path and the message goes
    // from the file name to the reason.
    const Case cases[] = {
        {[&] { root["speed"]; }, "asset.json: speed: missing"},
        {[&] { root["object"]["speed"]; }, "asset.json: object.speed: missing"},
        {[&] { items["speed"]; }, "asset.json: items: expected an object"},
        {[&] { root["object"][0]; }, "asset.json: object: expected an array"},
        {[&] { items[8]; }, "asset.json: items: has no element 8"},
        {[&] { root["empty"].ArraySize(1); },
         "asset.json: empty: expected at least 1 entry, found 0"},
        {[&] { items.ArraySize(9); }, "asset.json: items: expected at least 9 entries, found 8"},
        {[&] { items[1].Int(); }, "asset.json: items[1]: expected an integer"},
        {[&] { items[2].Int(); }, "asset.json: items[2]: expected an integer"},
        {[&] { items[3].Int(); }, "asset.json: items[3]: expected an integer that fits 32 bits"},
        {[&] { items[4].Int(); }, "asset.json: items[4]: expected an integer that fits 32 bits"},
        {[&] { items[2].Float(); }, "asset.json: items[2]: expected a number"},
        {[&] { items[5].Float(); },
         "asset.json: items[5]: expected a number that fits a 32-bit float"},
        {[&] { items[0].Bool(); }, "asset.json: items[0]: expected true or false"},
        {[&] { items[6].String(); }, "asset.json: items[6]: expected a string"},
        {[&] { items[7].Name(); }, "asset.json: items[7]: expected a name, found an empty string"},
        {[&] { JsonField("asset.json", json["empty"])["speed"]; },
         "asset.json: expected an object"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.read), c.message);
}

}  // namespace
}  // namespace rr
