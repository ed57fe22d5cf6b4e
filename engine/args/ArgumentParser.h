#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rr {

/// A program's command line read against a table of what it takes: options that stand alone
/// (`--inputs-only`), options with a value (`--frames 120`), and operands (the other arguments,
/// in order). An argument that starts with "--" is an option.
///
///     ArgumentParser parser;
///     parser.Value("--frames", ArgumentParser::WholeNumber(1, frames));
///     if (const std::string error = parser.Parse(argc, argv); !error.empty()) ...
class ArgumentParser {
public:
    /// Takes an option's value: returns an empty string when it is taken, else what the option
    /// wants instead ("a whole number of at least 1").
    using Reader = std::function<std::string(std::string_view value)>;

    /// An option that stands alone.
    ArgumentParser& Flag(std::string name, std::function<void()> set);
    /// An option followed by its value.
    ArgumentParser& Value(std::string name, Reader read);
    /// Up to `most` operands, each handed to `take` in order. Without it every operand is refused.
    ArgumentParser& Operands(std::size_t most, std::function<void(std::string_view)> take);

    /// Reads argv[1] on. Returns an empty string when the whole line is sound, otherwise the
    /// first fault: "unknown option --x", "--frames needs a value", "--frames wants a whole
    /// number of at least 1, not ten", "unexpected argument x". What was read before a fault
    /// has been handed out already, so a caller that must stay as it was reads into a copy.
    std::string Parse(int argc, const char* const* argv) const;

    /// A reader that keeps the value as it is in `out` (a string, or an optional of a string
    /// or of anything made from one, such as a path).
    template <typename T>
    static Reader Text(T& out) {
        return [&out](std::string_view value) {
            out = std::string(value);
            return std::string();
        };
    }
    /// A reader of a whole number from `least` to `most` into `out` (left alone otherwise).
    static Reader WholeNumber(int least, int& out);
    static Reader WholeNumber(int least, int most, int& out);
    /// A reader of a number of at least `least` (decimals and exponents allowed) into `out`.
    static Reader Number(double least, double& out);

private:
    struct Option {
        std::string name;
        bool takesValue = false;
        std::function<void()> set;
        Reader read;
    };
    const Option* Find(std::string_view name) const;

    std::vector<Option> _options;
    std::size_t _mostOperands = 0;
    std::function<void(std::string_view)> _takeOperand;
};

}  // namespace rr
