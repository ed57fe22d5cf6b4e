/*
 * Compares PriceText::GetText with a table of worked amounts, for floats, for integers and under a
 * locale that writes a decimal comma. The same table serves the plain test and the locale test, so
 * both demand identical text.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>

#include "game/economy/PriceText.h"

namespace rr::game {
namespace {

struct Worked {
    float price;
    const char* text;
};

// The amounts the game's buttons, labels and counter must show.
const Worked kWorked[] = {
    {0.0f, "0"},
    {7.25f, "7.3"},
    {999.0f, "999"},
    {999.96f, "1000"},  // rounding carries up, the suffix stays off
    {1000.0f, "1K"},
    {1234.0f, "1.2K"},
    {1250.0f, "1.3K"},
    {15500.0f, "15.5K"},
    {999950.0f, "1000K"},
    {1e6f, "1M"},
    {2.5e6f, "2.5M"},
    {3e9f, "3B"},
    {1e12f, "1T"},
    {4.5e15f, "4.5Q"},
    {1e18f, "1C"},
    {5e20f, "500C"},
    {1.05f, "1.1"},  // 1.04999995 to seven digits is 1.050000, then up
    {0.35f, "0.4"},
    {0.05f, "0.1"},
    {0.04f, "0"},
    {1e-45f, "0"},
    {-0.0f, "0"},
    {-0.04f, "0"},
    {-7.25f, "-7.3"},  // halves go away from zero
    {-1500.0f, "-1500"},
    {-2.5e6f, "-2500000"},
    {-std::numeric_limits<float>::max(), "-340282300000000000000000000000000000000"},
    {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    {std::numeric_limits<float>::infinity(), "Infinity"},
    {-std::numeric_limits<float>::infinity(), "-Infinity"},
};

TEST(PriceText, WritesTheShortNotation) {
    for (const Worked& w : kWorked)
        EXPECT_EQ(PriceText::GetText(w.price), w.text) << "price " << w.price;
}

// An int first becomes a float: 16777217 has no exact float and turns into 16777216, shown as
// 16.8M. The smallest int gets no suffix and is written to seven digits, hence -2147484000.
TEST(PriceText, TakesAnIntegerAsTheNearestFloat) {
    EXPECT_EQ(PriceText::GetText(std::numeric_limits<int>::max()), "2.1B");
    EXPECT_EQ(PriceText::GetText(std::numeric_limits<int>::min()), "-2147484000");
    EXPECT_EQ(PriceText::GetText(0), "0");
    EXPECT_EQ(PriceText::GetText(999), "999");
    EXPECT_EQ(PriceText::GetText(1250), "1.3K");
    EXPECT_EQ(PriceText::GetText(16777217), "16.8M");
}

TEST(PriceText, KeepsTheDecimalPointUnderADecimalCommaLocale) {
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale changes nothing, so skipping here leaves no locale to restore.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed (Debian: locales-all)";
    // The C locale and the C++ global locale are separate settings that formatting code may
    // consult, so both are switched, and both are put back after the loop.
    const std::locale previousGlobal = std::locale::global(std::locale("de_DE.UTF-8"));
    for (const Worked& w : kWorked)
        EXPECT_EQ(PriceText::GetText(w.price), w.text) << "price " << w.price;
    std::locale::global(previousGlobal);
    std::setlocale(LC_ALL, previous.c_str());
}

}  // namespace
}  // namespace rr::game
