/*
 * Runs the argument parser over lines of words and checks both the fault it reports and the values
 * it stored. ParseLine binds every kind of option to local variables, parses one line and writes
 * the variables that changed as a single text, so a case in the table is just a line and two
 * expected strings. The last test covers a parser that was given no place for operands.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/args/ArgumentParser.h"

namespace rr {
namespace {

// A line read by a parser of every kind of option, and what it gave: the fault, and each field
// that is no longer as it started ("frames 120, quiet, operands a b").
struct Read {
    // Empty when the whole line was read without a fault.
    std::string error;
    std::string values;
};

Read ParseLine(std::vector<const char*> words) {
    // An option set to its starting value can't be told from one not given: "--width 540" would
    // leave no trace in the result. For frames this can't happen, as 0 is below the least value
    // allowed.
    int frames = 0;
    int width = 540;
    double ratio = 1.0;
    bool quiet = false;
    std::string name;
    std::vector<std::string> operands;
    // The options write into the locals above, so these have to live until Parse has returned.
    ArgumentParser parser;
    parser.Value("--frames", ArgumentParser::WholeNumber(1, frames))
        .Value("--width", ArgumentParser::WholeNumber(64, 4096, width))
        .Value("--ratio", ArgumentParser::Number(0.0, ratio))
        .Value("--name", ArgumentParser::Text(name))
        .Flag("--quiet", [&quiet] { quiet = true; })
        .Operands(2, [&operands](std::string_view word) { operands.emplace_back(word); });
    // Parse expects the words as main gets them, with the program's name first. Without this one,
    // the first word of a case would be passed over.
    words.insert(words.begin(), "program");
    Read read{parser.Parse(static_cast<int>(words.size()), words.data()), {}};
    std::ostringstream values;
    const auto field = [&values](const std::string& text) {
        values << (values.tellp() > 0 ? ", " : "") << text;
    };
    // Fields come in this fixed order, not in the order of the line: "--frames 120 --quiet --width
    // 64" gives "frames 120, width 64, quiet".
    if (frames != 0)
        field("frames " + std::to_string(frames));
    if (width != 540)
        field("width " + std::to_string(width));
    if (ratio != 1.0) {
        // A stream writes 0.25 as "0.25", where std::to_string would usually pad it to "0.250000".
        std::ostringstream number;
        number << ratio;
        field("ratio " + number.str());
    }
    if (quiet)
        field("quiet");
    if (!name.empty())
        field("name " + name);
    if (!operands.empty()) {
        std::string list = "operands";
        for (const std::string& operand : operands)
            list += " " + operand;
        field(list);
    }
    read.values = values.str();
    return read;
}

TEST(ArgumentParser, ReadsATableOfLines) {
    struct Case {
        std::vector<const char*> line;
        std::string error;
        std::string values;
    };
    // Some refusals guard against lenient number reading: "12x" has a tail, " 12" a leading blank
    // (hence the two spaces in its message), and 99999999999 doesn't fit a 32-bit int. A nan
    // compares false with every bound, so a plain test for "less than 0" would let it through.
    const std::vector<Case> cases = {
        {{}, "", ""},
        {{"--frames", "120", "--quiet", "--width", "64"}, "", "frames 120, width 64, quiet"},
        {{"in.json", "--ratio", "2.5e-1", "out"}, "", "ratio 0.25, operands in.json out"},
        // A value is the next word whatever it looks like; one dash starts an operand (a file).
        {{"--name", "--frames"}, "", "name --frames"},
        {{"-", "-x"}, "", "operands - -x"},
        // The last of a repeated option wins.
        {{"--frames", "1", "--frames", "2"}, "", "frames 2"},
        {{"--frames"}, "--frames needs a value", ""},
        // What came before the fault has been read.
        {{"--quiet", "--frames", "ten"},
         "--frames wants a whole number of at least 1, not ten",
         "quiet"},
        {{"--frames", "0"}, "--frames wants a whole number of at least 1, not 0", ""},
        {{"--frames", "12x"}, "--frames wants a whole number of at least 1, not 12x", ""},
        {{"--frames", " 12"}, "--frames wants a whole number of at least 1, not  12", ""},
        {{"--frames", "99999999999"},
         "--frames wants a whole number of at least 1, not 99999999999",
         ""},
        {{"--width", "5000"},
         "--width wants a whole number of at least 64 and at most 4096, not 5000",
         ""},
        {{"--ratio", "-1"}, "--ratio wants a number of at least 0, not -1", ""},
        {{"--ratio", "nan"}, "--ratio wants a number of at least 0, not nan", ""},
        {{"--ratio", ""}, "--ratio wants a number of at least 0, not ", ""},
        {{"--bogus", "1"}, "unknown option --bogus", ""},
        {{"a", "b", "c"}, "unexpected argument c", "operands a b"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const char* word : c.line)
            line += std::string(" ") + word;
        SCOPED_TRACE("line:" + line);
        const Read read = ParseLine(c.line);
        EXPECT_EQ(read.error, c.error);
        EXPECT_EQ(read.values, c.values);
    }
}

// Without a call to Operands, a bare word is reported as an unknown option, not as an unexpected
// argument. The flag before it still takes effect.
TEST(ArgumentParser, RefusesEveryOperandWhenItTakesNone) {
    ArgumentParser parser;
    bool quiet = false;
    parser.Flag("--quiet", [&quiet] { quiet = true; });
    const char* line[] = {"program", "--quiet", "file.png"};
    EXPECT_EQ(parser.Parse(3, line), "unknown option file.png");
    EXPECT_TRUE(quiet);
}

}  // namespace
}  // namespace rr
