/*
 * Drives DebugInput by typing into an InputField and ending the edit, then looks at what reached
 * the components of the target object. Three small targets record the float, int and bool values
 * they are handed, so one typed number can be followed through each conversion. The tests cover
 * accepted numbers, rejected text, a target that throws, and a target with nothing to receive the
 * value.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/debug/DebugInput.h"
#include "game/debug/IDebuggable.h"

namespace rr::game {
namespace {

struct FloatTarget : Component, IDebuggable<float> {
    std::vector<float> values;
    void SetValue(float value) override { values.push_back(value); }
};
struct IntTarget : Component, IDebuggable<int> {
    std::vector<int> values;
    // Makes SetValue throw before it records anything, to stand for a target that refuses a value.
    bool fail = false;
    void SetValue(int value) override {
        if (fail)
            throw std::runtime_error("not that one");
        values.push_back(value);
    }
};
struct FlagTarget : Component, IDebuggable<bool> {
    std::vector<bool> values;
    void SetValue(bool value) override { values.push_back(value); }
};

struct DebugInputTest : ::testing::Test {
    DebugInputTest() {
        target.AddComponent<FloatTarget>();
        target.AddComponent<IntTarget>();
        target.AddComponent<FlagTarget>();
        GameObject& ui = scene.CreateObject("Debug Field");
        field = &ui.AddComponent<InputField>();
        placeholder = &scene.CreateObject("Placeholder", &ui).AddComponent<Text>();
        // Creation waits until the callback has returned, so the three references are already set
        // when DebugInput's own creation runs.
        engine.world().Build([&] {
            debug = &ui.AddComponent<DebugInput>();
            debug->_debugTarget = &target;
            debug->_inputField = field;
            debug->_placeHolderText = placeholder;
        });
    }

    // Types the text and ends the edit.
    void Enter(const std::string& text) {
        field->text = text;
        field->EndEdit();
    }
    const std::vector<float>& Floats() { return target.GetComponent<FloatTarget>()->values; }
    const std::vector<int>& Ints() { return target.GetComponent<IntTarget>()->values; }
    const std::vector<bool>& Flags() { return target.GetComponent<FlagTarget>()->values; }

    // Declaration order matters here: platform, scene and target are initialised from engine or
    // scene, so those must come first.
    Engine engine;
    HeadlessPlatform platform{engine};
    Scene& scene = engine.world().CreateScene("Debug");
    GameObject& target = scene.CreateObject("Dress Speed");
    InputField* field = nullptr;
    Text* placeholder = nullptr;
    DebugInput* debug = nullptr;
};

TEST_F(DebugInputTest, ShowsItsTargetsNameAndHandsANumberToEachKindOfTarget) {
    EXPECT_EQ(placeholder->text, "Dress Speed");
    Enter("2.5");
    Enter("3.5");
    Enter("-2.5");
    Enter("0");
    Enter(" 7 ");
    // Blanks around a number are accepted, as " 7 " arrives as 7.
    EXPECT_EQ(Floats(), (std::vector<float>{2.5f, 3.5f, -2.5f, 0.0f, 7.0f}));
    EXPECT_EQ(Ints(), (std::vector<int>{2, 4, -2, 0, 7}));  // halves go to the even neighbour
    // Zero alone gives false; the negative number counts as true just like the positive ones.
    EXPECT_EQ(Flags(), (std::vector<bool>{true, true, true, false, true}));
}

TEST_F(DebugInputTest, WhatIsNotANumberChangesNothingAndReportsNothing) {
    int messages = 0;
    // Counts messages of every type. The callback holds a reference to a local, so it must be
    // unsubscribed before the test returns.
    const int id = Log::Subscribe([&](const auto&, const auto&, LogType) { ++messages; });
    // The text has to be a finite float as a whole: "2.5x" is not cut down to 2.5, and 1e40 is
    // refused because the largest float is about 3.4e38.
    for (const char* text : {"", "abc", "2.5x", "1e40", "nan", "inf", "  "})
        Enter(text);
    Log::Unsubscribe(id);
    EXPECT_TRUE(Floats().empty());
    EXPECT_TRUE(Ints().empty());
    EXPECT_TRUE(Flags().empty());
    EXPECT_EQ(messages, 0);
    EXPECT_EQ(field->text, "  ");  // the field keeps what was typed
}

TEST_F(DebugInputTest, AFailingTargetOrAnIntegerOutOfRangeEndsTheEditSilently) {
    target.GetComponent<IntTarget>()->fail = true;
    // Floats are served first, then ints, then flags, so a throwing int target leaves the float
    // delivered and the flag untouched.
    Enter("1");
    EXPECT_EQ(Floats(), std::vector<float>{1.0f});
    EXPECT_TRUE(Flags().empty());  // the steps after the failure are skipped

    target.GetComponent<IntTarget>()->fail = false;
    // 3e9 fits a float but exceeds the largest int, 2147483647, so the edit stops at the int step,
    // after the float target has taken its value.
    Enter("3e9");
    EXPECT_EQ(Floats(), (std::vector<float>{1.0f, 3e9f}));
    EXPECT_TRUE(Ints().empty());
    EXPECT_TRUE(Flags().empty());
}

TEST_F(DebugInputTest, ATargetWithoutDebuggableComponentsIsLeftAlone) {
    GameObject& plain = scene.CreateObject("Plain");
    debug->_debugTarget = &plain;
    Enter("4");
    // A null target is tolerated as well: ending the edit does nothing.
    debug->_debugTarget = nullptr;
    Enter("5");
    EXPECT_TRUE(Floats().empty());
}

}  // namespace
}  // namespace rr::game
