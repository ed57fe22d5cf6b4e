/*
 * Sends messages through Log and checks what OnScreenConsole keeps, shows and makes room for.
 * Messages wait in an inbox until a frame runs, so the tests log first, call Frames, and only then
 * look at the entries or the text. The fixture builds a canvas, a scroll content and a stretched
 * label, because the content's height depends on how the text wraps. The filters, the entry limit
 * and the stack trace option are set directly on the console's fields.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/debug/OnScreenConsole.h"

namespace rr::game {
namespace {

const std::string kLog = "<color=white>LOG: </color>";
const std::string kWarning = "<color=yellow>WARNING: </color>";
const std::string kError = "<color=red>ERROR: </color>";

// A console whose text is 600 pixels wide, in a scroll content 600 wide and 40 high.
struct OnScreenConsoleTest : ::testing::Test {
    // Echo is switched off for the whole process, not just for this fixture, which is why the
    // destructor turns it on again.
    OnScreenConsoleTest() {
        Log::SetEcho(false);
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& content = scene.CreateObject("Content", &canvas);
        auto& rect = content.AddComponent<RectTransform>();
        rect.SetSizeDelta({600.0f, 40.0f});
        GameObject& label = scene.CreateObject("Text", &content);
        auto& labelRect = label.AddComponent<RectTransform>();
        // Anchors from corner to corner with a zero size delta make the label fill its parent,
        // which gives the text the content's 600 pixels of width.
        labelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        labelRect.SetSizeDelta({0.0f, 0.0f});
        auto& text = label.AddComponent<Text>();
        text.fontSize = 20.0f;
        // The console gets its text and content before its creation runs, since that waits for the
        // end of Build.
        engine.world().Build([&] {
            console = &scene.CreateObject("Console").AddComponent<OnScreenConsole>();
            console->_text = &text;
            console->_content = &rect;
        });
    }
    ~OnScreenConsoleTest() override { Log::SetEcho(true); }

    const std::string& Shown() const { return console->_text->text; }
    float ContentHeight() const { return console->_content->Size().y; }
    void Frames(int count = 1) { platform.RunFrames(count); }

    Engine engine;
    HeadlessPlatform platform{engine};
    Scene& scene = engine.world().CreateScene("Debug");
    OnScreenConsole* console = nullptr;
};

TEST_F(OnScreenConsoleTest, KeepsTheNewestUpToItsLimitNewestOnTop) {
    // One message more than the limit of 100, so exactly the oldest, message 1, has to go.
    for (int i = 1; i <= 101; ++i)
        Log::Info("message " + std::to_string(i));
    Frames();
    ASSERT_EQ(console->Logs().size(), 100u);
    EXPECT_EQ(console->Logs().front(), kLog + "message 101");
    EXPECT_EQ(console->Logs().back(), kLog + "message 2");
    // Entries are joined by line breaks with the newest first: the text up to the first break is
    // the newest entry, the text after the last break the oldest.
    EXPECT_EQ(Shown().substr(0, Shown().find('\n')), kLog + "message 101");
    EXPECT_EQ(Shown().substr(Shown().rfind('\n') + 1), kLog + "message 2");

    console->_maxLogs = 98;  // a lowered limit is reached one removal per entry
    // The new entry makes 101 and a single removal brings it back to 100, although the limit is
    // now 98.
    Log::Info("message 102");
    Frames();
    EXPECT_EQ(console->Logs().size(), 100u);
}

TEST_F(OnScreenConsoleTest, ColoursEachSeverityAndDropsWhatItsFiltersHide) {
    // One message type, the three filter switches, and the text expected after a frame. Assert and
    // Exception share the error switch and the error prefix; the last case shows that a warning
    // needs only its own switch.
    struct Case {
        LogType type;
        bool showLogs, showWarnings, showErrors;
        std::string shown;  // empty: dropped
    };
    const Case cases[] = {
        {LogType::Log, true, true, true, kLog + "m"},
        {LogType::Warning, true, true, true, kWarning + "m"},
        {LogType::Error, true, true, true, kError + "m"},
        {LogType::Assert, true, true, true, kError + "m"},
        {LogType::Exception, true, true, true, kError + "m"},
        {LogType::Log, false, true, true, ""},
        {LogType::Warning, true, false, true, ""},
        {LogType::Error, true, true, false, ""},
        {LogType::Assert, true, true, false, ""},
        {LogType::Exception, true, true, false, ""},
        {LogType::Warning, false, true, false, kWarning + "m"},
    };
    for (const Case& c : cases) {
        // Emptying the console first means that Shown can hold nothing but this case's message.
        console->Clear();
        console->_showLogs = c.showLogs;
        console->_showWarningss = c.showWarnings;
        console->_showErrors = c.showErrors;
        Log::Write(c.type, "m");
        Frames();
        EXPECT_EQ(Shown(), c.shown)
            << static_cast<int>(c.type) << c.showLogs << c.showWarnings << c.showErrors;
    }
}

TEST_F(OnScreenConsoleTest, AddsStackTracesToLogMessagesOnlyWhenAskedAndNeverToTaskFailures) {
    console->_showStackTrace = true;
    Log::Warning("no trace is taken for a warning");
    // A task failure is written as its name, a colon and the exception's text, and gets no trace
    // block even with the option on.
    UnobservedTaskFailures::Report("level loader", std::runtime_error("no such level"));
    Frames();
    // The warning came first, so it sits at index 1 below the newer entry. Its size tags are added
    // even though there is no trace to put between them.
    EXPECT_EQ(console->Logs().at(1), kWarning + "no trace is taken for a warning\n<size=7></size>");
    EXPECT_EQ(console->Logs().at(0), kError + "level loader: no such level");

    Log::Error("with a trace");
    Frames();
    const std::string& entry = console->Logs().front();
    // rfind with position 0 can match only at the very start, so this is a prefix test. The trace
    // itself varies from run to run, so only the text around it is compared.
    EXPECT_EQ(entry.rfind(kError + "with a trace\n<size=7>", 0), 0u) << entry;
    EXPECT_EQ(entry.substr(entry.size() - 7), "</size>");
}

TEST_F(OnScreenConsoleTest, AMessageFromAnotherThreadShowsAtTheNextFrame) {
    // Joining before the check means the message has certainly been written, so an empty list can
    // only mean that it is still waiting.
    std::thread([] { Log::Warning("from the loader thread"); }).join();
    EXPECT_TRUE(console->Logs().empty());  // still in the inbox: nothing of the main thread moved
    Frames();
    EXPECT_EQ(Shown(), kWarning + "from the loader thread");
}

TEST_F(OnScreenConsoleTest, AfterClearTheNextMessageIsTheOnlyEntry) {
    Log::Info("one");
    Log::Info("two");
    Frames();
    console->Clear();
    EXPECT_EQ(Shown(), "");
    Log::Info("three");
    Frames();
    EXPECT_EQ(console->Logs().size(), 1u);
    EXPECT_EQ(Shown(), kLog + "three");
}

TEST_F(OnScreenConsoleTest, TheContentTakesElevenPerRenderedLineTwoFrameEndsAfterTheEntry) {
    Frames();
    // Characters of 10 pixels: 60 fill one line of the 600-pixel text; 95 wrap onto a second.
    Log::Info(std::string(55, 'a'));  // with "LOG: ", 60 characters
    // With "LOG: " this is 5 + 45 + 1 + 44 = 95 characters. The c's no longer fit behind the 50
    // characters before the blank, so the line wraps there.
    Log::Info(std::string(45, 'b') + " " + std::string(44, 'c'));
    Frames();  // shown at this frame's end; sized at the next one's
    // The entries are shown by now, but the height is still the 40 set by the fixture.
    EXPECT_EQ(ContentHeight(), 40.0f);
    Frames();
    EXPECT_EQ(console->_text->LineCount(), 3);
    // One line for the first message and two for the second make 3, and 3 times 11 is 33. Only the
    // height changes; the width stays as it was.
    EXPECT_EQ(ContentHeight(), 33.0f);
    EXPECT_EQ(console->_content->Size().x, 600.0f);
}

TEST_F(OnScreenConsoleTest, HearsNothingOnceDestroyed) {
    Component::Destroy(console->gameObject());
    Frames();
    Log::Info("after");
    // Logs from a worker too, since messages from other threads go through the inbox; neither path
    // may reach the destroyed console.
    std::thread([] { Log::Info("after, from a worker"); }).join();
    Frames();
    EXPECT_FALSE(OnScreenConsole::Instance());
}

}  // namespace
}  // namespace rr::game
