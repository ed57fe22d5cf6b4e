/*
 * Checks editing an input field with the keyboard, from the tap that starts it to the submit,
 * cancel or loss of the field that ends it. The fixture gives the engine a keyboard text entry and
 * builds a field with a text label and a placeholder; tests tap through a UIPointer, feed
 * characters to the keyboard and read the field, its labels and the recorded end-of-edit texts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyboardTextEntry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIPointer.h"

namespace rr {
namespace {

// A field 200 x 100 at (100, 100) of the canvas, with its two labels, typed into by keyboard.
struct TextEntryTest : ::testing::Test {
    TextEntryTest() {
        auto owned = std::make_unique<KeyboardTextEntry>();
        // The plain pointer is taken before ownership moves to the engine. It stays usable because
        // the engine lives as long as the fixture.
        keyboard = owned.get();
        engine.SetTextEntry(std::move(owned));
        GameObject& canvas = scene.CreateObject("canvas");
        canvas.AddComponent<Canvas>().SetPixelSize({1000, 2000});
        GameObject& object = scene.CreateObject("field", &canvas);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({200, 100});
        object.transform().SetPosition({100, 100, 0});
        object.AddComponent<Image>();
        shown = &scene.CreateObject("text", &object).AddComponent<Text>();
        hint = &scene.CreateObject("placeholder", &object).AddComponent<Text>();
        // The labels are assigned within the build, so the field has both of them when it comes to
        // life.
        engine.world().Build([&] {
            field = &object.AddComponent<InputField>();
            field->textComponent = shown;
            field->placeholder = hint;
        });
        // Records the text passed at the end of an edit, so tests can check both how often the
        // event fired and with what.
        field->onEndEdit.AddListener([this](const std::string& text) { ended.push_back(text); });
    }
    void Tap(Vec2 at, Vec2 releasedAt) {
        ASSERT_TRUE(pointer.Press(at));
        pointer.Release(releasedAt);
    }

    Engine engine;
    // Initialised from the engine, which therefore has to be declared first.
    Scene& scene = engine.world().CreateScene("UI");
    KeyboardTextEntry* keyboard = nullptr;
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* hint = nullptr;
    UIPointer pointer;
    std::vector<std::string> ended;
};

TEST_F(TextEntryTest, ATapOnAFieldLetsTheKeyboardTypeIntoItUntilEnter) {
    EXPECT_TRUE(hint->gameObject().ActiveSelf());
    // Editing starts on release, and just when the release is on the field too. (400, 400) lies
    // outside the field, which ends at (300, 200).
    Tap({150, 150}, {400, 400});  // released off the field: no edit
    EXPECT_FALSE(keyboard->IsEditing());
    Tap({150, 150}, {160, 140});
    ASSERT_TRUE(keyboard->IsEditing());
    for (char32_t c : std::u32string(U"0.5é"))
        keyboard->Type(c);
    // Characters arrive as code points and are stored as UTF-8, so the last letter takes two
    // bytes. The label shows them without a tick.
    EXPECT_EQ(shown->text, "0.5\xC3\xA9");
    EXPECT_FALSE(hint->gameObject().ActiveSelf());
    keyboard->Backspace();  // the whole two-byte letter
    EXPECT_EQ(field->text, "0.5");
    EXPECT_TRUE(ended.empty());
    keyboard->Submit();
    EXPECT_EQ(ended, std::vector<std::string>{"0.5"});
    EXPECT_FALSE(keyboard->IsEditing());
    keyboard->Type(U'7');  // nothing is being edited any more
    EXPECT_EQ(field->text, "0.5");
}

TEST_F(TextEntryTest, CancelLeavesTheFieldAndAGoneFieldIsLetGo) {
    Tap({150, 150}, {150, 150});
    keyboard->Type(U'3');
    keyboard->Cancel();
    EXPECT_TRUE(ended.empty());
    // Cancelling ends the edit without the event, but does not restore the earlier text: what was
    // typed stays.
    EXPECT_EQ(field->text, "3");

    Tap({150, 150}, {150, 150});
    Component::Destroy(field->gameObject());
    // After this frame the keyboard must have let go of the destroyed field. The calls that follow
    // have nothing to edit and must simply do nothing.
    engine.Tick(0.02f);
    EXPECT_FALSE(keyboard->IsEditing());
    keyboard->Type(U'4');
    keyboard->Backspace();
    keyboard->Submit();
}

}  // namespace
}  // namespace rr
