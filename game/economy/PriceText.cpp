#include "game/economy/PriceText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace rr::game::PriceText {
namespace {

struct Magnitude {
    float threshold;
    std::string_view suffix;
};

// Checked in order, so the largest threshold not above the amount decides.
constexpr Magnitude kMagnitudes[] = {
    {1e3f, "K"}, {1e6f, "M"}, {1e9f, "B"}, {1e12f, "T"}, {1e15f, "Q"}, {1e18f, "C"},
};

// The exact decimal digits of a positive float m * 2^e, as a big integer in base 10^9 (least
// significant limb first) times 10^-fractionDigits. Floats are exact binary fractions, so this
// is their true value, the same on every machine and free of the locale.
std::string ExactDigits(float value, int& fractionDigits) {
    int exponent = 0;
    const float mantissa = std::frexp(value, &exponent);
    const auto m = static_cast<std::uint32_t>(std::ldexp(mantissa, 24));
    exponent -= 24;

    std::vector<std::uint32_t> limbs{m % 1000000000u, m / 1000000000u};
    const auto multiply = [&limbs](std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            const std::uint64_t product = std::uint64_t(limb) * factor + carry;
            limb = static_cast<std::uint32_t>(product % 1000000000u);
            carry = product / 1000000000u;
        }
        if (carry > 0)
            limbs.push_back(static_cast<std::uint32_t>(carry));
    };
    // m * 2^-k equals m * 5^k / 10^k.
    for (int i = 0; i < std::abs(exponent); ++i)
        multiply(exponent > 0 ? 2 : 5);
    fractionDigits = exponent < 0 ? -exponent : 0;

    std::string digits;
    for (auto limb = limbs.rbegin(); limb != limbs.rend(); ++limb) {
        const std::string part = std::to_string(*limb);
        if (!digits.empty())
            digits.append(9 - part.size(), '0');
        if (!digits.empty() || *limb != 0)
            digits += part;
    }
    return digits;
}

// "{0:0.#}" of a finite float: first to seven significant digits (ties to even, as exact
// digit generation does), then to one decimal with halves away from zero, a zero decimal
// left out.
std::string Format(float value) {
    if (value == 0.0f)
        return "0";
    int fractionDigits = 0;
    std::string digits = ExactDigits(std::fabs(value), fractionDigits);

    // value = significand * 10^power, the significand of at most seven digits.
    std::uint64_t significand = 0;
    int power = -fractionDigits;
    const std::size_t kept = std::min<std::size_t>(digits.size(), 7);
    for (std::size_t i = 0; i < kept; ++i)
        significand = significand * 10 + std::uint64_t(digits[i] - '0');
    if (digits.size() > kept) {
        power += static_cast<int>(digits.size() - kept);
        const char next = digits[kept];
        const bool sticky = digits.find_first_not_of('0', kept + 1) != std::string::npos;
        if (next > '5' || (next == '5' && (sticky || significand % 2 == 1)))
            ++significand;
    }

    // The amount in tenths, rounded half away from zero.
    std::string tenths;
    const int shift = power + 1;
    if (shift >= 0) {
        tenths = std::to_string(significand) + std::string(std::size_t(shift), '0');
    } else if (shift >= -8) {
        std::uint64_t divisor = 1;
        for (int i = 0; i < -shift; ++i)
            divisor *= 10;
        tenths = std::to_string((significand + divisor / 2) / divisor);
    } else {
        tenths = "0";  // below a hundredth even before rounding
    }
    if (tenths == "0")
        return "0";

    std::string text = value < 0.0f ? "-" : "";
    text += tenths.size() > 1 ? tenths.substr(0, tenths.size() - 1) : "0";
    if (tenths.back() != '0') {
        text += '.';
        text += tenths.back();
    }
    return text;
}

}  // namespace

std::string GetText(float price) {
    if (std::isnan(price))
        return "NaN";
    // Infinities keep their plain name: no magnitude letter can shorten them.
    if (std::isinf(price))
        return price > 0.0f ? "Infinity" : "-Infinity";

    std::string text;
    if (price < 1000.0f)
        text = Format(price);
    for (const Magnitude& magnitude : kMagnitudes) {
        if (price >= magnitude.threshold)
            text = Format(price / magnitude.threshold) + std::string(magnitude.suffix);
    }
    return text;
}

std::string GetText(int price) {
    return GetText(static_cast<float>(price));
}

}  // namespace rr::game::PriceText
