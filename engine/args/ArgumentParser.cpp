/*
 * Matches a command line against a table in one pass from left to right. Flag, Value and Operands
 * fill the table and return the parser, so calls can be chained. Parse then looks up each "--"
 * argument through Find and runs the stored callback at once. The readers made by WholeNumber and
 * Number hold references to the caller's variables, which must still exist when Parse runs.
 */
#include "engine/args/ArgumentParser.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

namespace rr {

ArgumentParser& ArgumentParser::Flag(std::string name, std::function<void()> set) {
    _options.push_back({std::move(name), false, std::move(set), {}});
    return *this;
}

ArgumentParser& ArgumentParser::Value(std::string name, Reader read) {
    _options.push_back({std::move(name), true, {}, std::move(read)});
    return *this;
}

ArgumentParser& ArgumentParser::Operands(std::size_t most,
                                         std::function<void(std::string_view)> take) {
    _mostOperands = most;
    _takeOperand = std::move(take);
    return *this;
}

const ArgumentParser::Option* ArgumentParser::Find(std::string_view name) const {
    // The first match wins, so a name added twice keeps its earlier entry.
    for (const Option& option : _options) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

std::string ArgumentParser::Parse(int argc, const char* const* argv) const {
    std::size_t operands = 0;
    // argv[0] is by convention the program's name.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Only two dashes mark an option: "-5" counts as an operand, while a bare "--" is looked
        // up and needs an entry of that name.
        if (!argument.starts_with("--")) {
            // Without operands, a stray word reads as a mistyped option.
            if (!_takeOperand)
                return "unknown option " + std::string(argument);
            // Checked before the count goes up: with a limit of 2, the third operand is refused
            // without reaching the callback.
            if (operands == _mostOperands)
                return "unexpected argument " + std::string(argument);
            ++operands;
            _takeOperand(argument);
            continue;
        }
        const Option* option = Find(argument);
        if (!option)
            return "unknown option " + std::string(argument);
        if (!option->takesValue) {
            option->set();
            continue;
        }
        if (i + 1 >= argc)
            return std::string(argument) + " needs a value";
        // The next argument is the value whatever it looks like, so in "--frames --x" the reader
        // gets "--x". Moving i on keeps it from being read again as an option.
        const std::string_view value = argv[++i];
        if (std::string wanted = option->read(value); !wanted.empty())
            return std::string(argument) + " wants " + wanted + ", not " + std::string(value);
    }
    return {};
}

ArgumentParser::Reader ArgumentParser::WholeNumber(int least, int& out) {
    return WholeNumber(least, std::numeric_limits<int>::max(), out);
}

ArgumentParser::Reader ArgumentParser::WholeNumber(int least, int most, int& out) {
    return [least, most, &out](std::string_view value) -> std::string {
        int number = 0;
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), number);
        // from_chars reports an error for empty text, for no leading digits and for a number too
        // big for int. It stops quietly at the first character it can't use, so the end test is
        // what refuses "12x".
        if (error != std::errc() || end != value.data() + value.size() || number < least ||
            number > most) {
            std::string wanted = "a whole number of at least " + std::to_string(least);
            if (most != std::numeric_limits<int>::max())
                wanted += " and at most " + std::to_string(most);
            return wanted;
        }
        out = number;
        return {};
    };
}

ArgumentParser::Reader ArgumentParser::Number(double least, double& out) {
    return [least, &out](std::string_view value) -> std::string {
        // strtod wants the text to end where the value does.
        const std::string text(value);
        char* end = nullptr;
        const double number = std::strtod(text.c_str(), &end);
        // The three tests refuse text with no number at its start, text left over after it, and a
        // number too small. The last is written as a negation so that "nan", which compares false
        // with everything, is refused too.
        if (end == text.c_str() || *end != '\0' || !(number >= least)) {
            char wanted[48];
            std::snprintf(wanted, sizeof wanted, "a number of at least %g", least);
            return wanted;
        }
        out = number;
        return {};
    };
}

}  // namespace rr
