#include "game/scenes/DebugLayout.h"

#include "engine/build/Build.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/debug/ConsoleToggle.h"
#include "game/debug/DebugInput.h"
#include "game/debug/FPSMeter.h"
#include "game/debug/OnScreenConsole.h"
#include "game/debug/ReplaySaver.h"
#include "game/debug/TimeScaleTuner.h"
#include "game/scenes/UiParts.h"

namespace rr::game {
namespace {

using UiParts::Label;
using UiParts::MakeButton;
using UiParts::Place;
using UiParts::Stretch;

constexpr float kFontSize = 34.0f;
// The height of one line of console text as the font sets it.
constexpr float kLineHeight = kFontSize * 1.25f;
constexpr float kMargin = 24.0f;
constexpr float kTopInset = 90.0f;
constexpr float kFooterHeight = 170.0f;
// 130 canvas units are about 47 points on a phone: a comfortable finger.
constexpr float kTapHeight = 130.0f;
constexpr int kFrameWindow = 30;
// The Release page never shows the console, so its download carries none of the console's code.
#ifdef RR_NO_CONSOLE
constexpr bool kConsoleBuiltIn = false;
#else
constexpr bool kConsoleBuiltIn = true;
#endif

constexpr Color kBackdrop{0.09f, 0.05f, 0.09f, 0.88f};
constexpr Color kFooter{0.05f, 0.03f, 0.05f, 1.0f};
constexpr Color kField{0.25f, 0.18f, 0.26f, 1.0f};
constexpr Color kHint{0.7f, 0.62f, 0.72f, 1.0f};

// A debug field whose number becomes the game's time scale.
void BuildTimeScaleField(Scene& scene, GameObject& footer) {
    GameObject& target = scene.CreateObject("Time Scale");
    target.AddComponent<TimeScaleTuner>();
    GameObject& object = scene.CreateObject("Time Scale Field", &footer);
    Place(object, {0.0f, 0.5f}, {0.0f, 0.5f}, {300.0f, 0.0f}, {300.0f, kTapHeight});
    auto& box = object.AddComponent<Image>();
    box.color = kField;
    box.sprite = "rounded";
    auto& field = object.AddComponent<InputField>();
    field.textComponent = &Label(scene, object, "", 40.0f);
    GameObject& hint = scene.CreateObject("Time Scale Field Placeholder", &object);
    Stretch(hint);
    auto& placeholder = hint.AddComponent<Text>();
    placeholder.fontSize = 36.0f;
    placeholder.color = kHint;
    field.placeholder = &placeholder;
    auto& debug = object.AddComponent<DebugInput>();
    debug._debugTarget = &target;
    debug._inputField = &field;
    debug._placeHolderText = &placeholder;
}

}  // namespace

OnScreenConsole* BuildConsole(Scene& scene) {
    if (!kConsoleBuiltIn || !Build::IsDevelopment())
        return nullptr;
    // On an object that stays active, so it hears every message while the panel is closed.
    GameObject& object = scene.CreateObject("Console");
    object.AddComponent<ConsoleToggle>();
    return &object.AddComponent<OnScreenConsole>();
}

void BuildDebugTools(Scene& scene, OnScreenConsole* console) {
    if (!kConsoleBuiltIn || !console)
        return;
    // A canvas of its own, made last: it lies over every other.
    GameObject& canvas = scene.CreateObject("Debug Canvas");
    canvas.AddComponent<Canvas>().SetReferenceResolution(UiParts::kReferenceResolution);

    GameObject& panel = scene.CreateObject("Console Panel", &canvas);
    Stretch(panel);
    panel.AddComponent<Image>().color = kBackdrop;
    // Clear of the phone's status bar at the top; the text is the scroll content itself, its
    // rectangle growing with its lines.
    // What can be touched stays clear of a notch and the home indicator; the backdrop covers all.
    GameObject& safe = UiParts::Group(scene, "Console Safe Area", panel);
    safe.AddComponent<SafeArea>().Fit();
    GameObject& viewport = scene.CreateObject("Console Viewport", &safe);
    auto& viewportRect = Stretch(viewport);
    viewportRect.SetSizeDelta({0.0f, -kTopInset});
    viewportRect.SetAnchoredPosition({0.0f, -kTopInset / 2.0f});
    viewport.AddComponent<Image>().color = Color(0.0f);  // takes the drag, shows nothing
    GameObject& content = scene.CreateObject("Console Text", &viewport);
    auto& contentRect = content.AddComponent<RectTransform>();
    contentRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    contentRect.SetPivot({0.5f, 1.0f});
    contentRect.SetSizeDelta({-2.0f * kMargin, 0.0f});
    contentRect.SetAnchoredPosition(Vec2(0.0f));
    viewport.AddComponent<ScrollRect>().content = &contentRect;
    auto& text = content.AddComponent<Text>();
    text.fontSize = kFontSize;

    // Opaque and drawn after the text, so scrolled lines pass under it.
    GameObject& footer = scene.CreateObject("Console Footer", &safe);
    auto& footerRect = footer.AddComponent<RectTransform>();
    footerRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    footerRect.SetPivot({0.5f, 0.0f});
    footerRect.SetSizeDelta({0.0f, kFooterHeight});
    footerRect.SetAnchoredPosition(Vec2(0.0f));
    footer.AddComponent<Image>().color = kFooter;
    GameObject& rate = scene.CreateObject("Frame Meter", &footer);
    Place(rate, {0.0f, 0.5f}, {0.0f, 0.5f}, {kMargin, 0.0f}, {260.0f, 80.0f});
    auto& meter = rate.AddComponent<FPSMeter>();
    meter._text = &Label(scene, rate, "FPS: 0", 40.0f);
    meter._filterSize = kFrameWindow;
    BuildTimeScaleField(scene, footer);
    Button& clear = MakeButton(scene, "Console Clear Button", footer, {1.0f, 0.5f}, {-340.0f, 0.0f},
                               {220.0f, kTapHeight});
    Label(scene, clear.gameObject(), "CLEAR", 40.0f);
    Button& close = MakeButton(scene, "Console Close Button", footer, {1.0f, 0.5f}, {-120.0f, 0.0f},
                               {200.0f, kTapHeight});
    Label(scene, close.gameObject(), "CLOSE", 40.0f);

    // Above the text, clear of the footer: the session so far as a replay file.
    Button& replay = MakeButton(scene, "Console Replay Button", safe, {1.0f, 1.0f},
                                {-150.0f, -kTopInset / 2.0f}, {260.0f, kTopInset - 10.0f});
    Label(scene, replay.gameObject(), "REPLAY", 40.0f);
    auto& saver = replay.gameObject().AddComponent<ReplaySaver>();
    replay.onClick.AddListener(saver, [&saver] { saver.Save(); });

    console->_text = &text;
    console->_content = &contentRect;
    console->lineHeight = kLineHeight;
    auto* toggle = console->GetComponent<ConsoleToggle>();
    toggle->panel = &panel;
    clear.onClick.AddListener(*console, [console] { console->Clear(); });
    close.onClick.AddListener(*toggle, [toggle] { toggle->Toggle(); });
    panel.SetActive(false);
}

}  // namespace rr::game
