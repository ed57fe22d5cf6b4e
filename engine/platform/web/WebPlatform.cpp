#include "engine/platform/web/WebPlatform.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <GLES3/gl3.h>
#include <emscripten/console.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/camera/Screen.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/gles/GlesRenderer.h"

// The page's side of the platform: WebPlatform.js (the player's folder: PageStore.js).
extern "C" {
void rr_store_mount(const char* folder);
int rr_store_settled();
void rr_store_write_if_changed();
int rr_notice_version();
void rr_notice_text(char* text, int size);
void rr_safe_insets(double* out);
void rr_resume_audio();
void rr_scene_drawn(const char* scene);
void rr_watch_page(void* platform);
}

extern "C" EMSCRIPTEN_KEEPALIVE void rr_web_page_event(void* platform, int event) {
    static_cast<rr::WebPlatform*>(platform)->OnPageEvent(
        static_cast<rr::WebPlatform::PageEvent>(event));
}

namespace rr {
namespace {

// Each level of the game's log at the console's matching level; standard error stays for the
// runtime's own failures.
void WriteToConsole(const std::string& message, const std::string& stackTrace, LogType type) {
    switch (type) {
        case LogType::Log:
            emscripten_console_log(message.c_str());
            break;
        case LogType::Warning:
            emscripten_console_warn(message.c_str());
            break;
        default:
            emscripten_console_error(
                (stackTrace.empty() ? message : message + "\n" + stackTrace).c_str());
            break;
    }
}

std::optional<Key> KeyOf(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A'));
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code[5] - '0'));
    if (code == "Escape")
        return Key::Escape;
    if (code == "Space")
        return Key::Space;
    if (code == "Enter" || code == "NumpadEnter")
        return Key::Enter;
    if (code == "ArrowLeft")
        return Key::Left;
    if (code == "ArrowRight")
        return Key::Right;
    if (code == "ArrowUp")
        return Key::Up;
    if (code == "ArrowDown")
        return Key::Down;
    return std::nullopt;
}

}  // namespace

WebPlatform::WebPlatform(WebPlatformDef def) : _def(std::move(def)) {
    Log::SetEcho(false);
    Log::Subscribe(WriteToConsole);
    rr_store_mount(_def.persistentFolder.c_str());
    // The page may have made the canvas's context already (so that the browser starts on it while
    // the game downloads): then that one comes back, with the page's attributes, which must be
    // these.
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    // Multisampled edges where the browser offers them.
    attributes.antialias = EM_TRUE;
    // The renderer needs nothing beyond WebGL2, and turning every extension on costs the start
    // tens of milliseconds.
    attributes.enableExtensionsByDefault = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(_def.canvas.c_str(), &attributes);
    if (context <= 0) {
        Log::Error("This browser gave the page no WebGL2 context");
        return;
    }
    emscripten_webgl_make_context_current(context);
    _context = context;
    glClearColor(_def.pageColor.r, _def.pageColor.g, _def.pageColor.b, _def.pageColor.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void WebPlatform::Attach(Engine& engine) {
    _engine = &engine;
    if (IsOpen())
        FitCanvas();
}

void WebPlatform::OpenAudioLater(std::function<std::unique_ptr<Audio>()> open) {
    _openAudio = std::move(open);
}

void WebPlatform::Run() {
    if (!IsOpen() || !_engine) {
        emscripten_force_exit(1);
        return;
    }
    auto renderer = std::make_unique<GlesRenderer>();
    _renderer = renderer.get();
    _engine->SetRenderer(std::move(renderer));
    const char* canvas = _def.canvas.c_str();
    emscripten_set_webglcontextlost_callback(canvas, this, EM_TRUE, OnContextLost);
    emscripten_set_webglcontextrestored_callback(canvas, this, EM_TRUE, OnContextRestored);
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    rr_watch_page(this);
    // The browser's loop takes over: the way out unwinds the caller's stack, so this platform
    // and the engine must live elsewhere (main keeps them as statics).
    emscripten_set_main_loop_arg(Frame, this, 0, EM_TRUE);
}

void WebPlatform::OnPageEvent(PageEvent event) {
    if (!_engine)
        return;
    if (event == PageEvent::Leaving) {
        // Both beforeunload and pagehide come when the page goes away: quit once.
        if (_quit)
            return;
        _quit = true;
        _engine->Quit();
    } else {
        const bool paused = event == PageEvent::Hidden;
        if (paused == _paused)
            return;
        _paused = paused;
        _engine->Pause(paused);
    }
    // A hidden page gets no more frames: what the game saved goes out now.
    rr_store_write_if_changed();
}

void WebPlatform::Frame(void* self) {
    WebPlatform& platform = *static_cast<WebPlatform*>(self);
    const double now = emscripten_get_now();
    if (platform._contextLost || !platform.FrameIsDue(now))
        return;
    platform.FitCanvas();

    // The game may read its save in any frame, so the first one waits for the player's files.
    if (!platform._started) {
        if (!rr_store_settled())
            return;
        platform._started = true;
        platform._previousMs = now;
    }
    platform.TakeNotice();
    const float dt = static_cast<float>((now - platform._previousMs) / 1000.0);
    platform._previousMs = now;
    const bool afterStart = platform._startOver;
    platform._engine->Tick(dt);
    const std::string drawn = platform._engine->renderer().SceneDrawn();
    platform.MarkSceneDrawn(drawn);
    if (platform._firstScene.empty()) {
        platform._firstScene = drawn;
    } else if (!platform._startOver && drawn != platform._firstScene) {
        // The game's own first frame is on its way to the screen: what the start need not wait
        // for is done next, while the GPU draws it, and the sounds are decoded in the frames
        // after.
        platform._startOver = true;
        emscripten_async_call(AfterStart, &platform, 0);
    }
    if (afterStart)
        AudioClip::DecodeOneWaiting();
    rr_store_write_if_changed();
}

bool WebPlatform::FrameIsDue(double nowMs) {
    // The browser calls at the display's rate. Without vertical sync the game's target frame
    // rate drops the calls that come early; the canvas keeps its last picture meanwhile.
    const Application& application = _engine->application();
    const int fps = application.TargetFrameRate();
    if (application.VSyncCount() > 0 || fps <= 0)
        return true;
    const double period = 1000.0 / fps;
    if (nowMs < _dueMs - period / 4.0)
        return false;
    _dueMs += period;
    if (_dueMs < nowMs)
        _dueMs = nowMs + period;  // fell behind (a hidden page, a long frame): no catching up
    return true;
}

void WebPlatform::AfterStart(void* self) {
    // A question to the GL waits for the GPU to catch up: none before the game is drawn.
    Log::Info(std::string("Drawing with ") +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    static_cast<WebPlatform*>(self)->OpenAudio();
}

void WebPlatform::OpenAudio() {
    if (!_openAudio || !_engine)
        return;
    const auto open = std::exchange(_openAudio, nullptr);
    _engine->SetAudio(open());
}

int WebPlatform::OnTouch(int eventType, const EmscriptenTouchEvent* event, void* self) {
    WebPlatform& platform = *static_cast<WebPlatform*>(self);
    // The frame that takes the first touch may already play a sound.
    platform.OpenAudio();
    if (platform._cssSize.x <= 0.0f || platform._cssSize.y <= 0.0f)
        return EM_TRUE;
    // Touches come in CSS pixels from the canvas's top-left; the game wants drawing-buffer
    // pixels from the bottom-left.
    const glm::vec2 scale = glm::vec2(platform._bufferSize) / platform._cssSize;
    Input& input = platform._engine->input();
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged)
            continue;
        const int finger = static_cast<int>(touch.identifier);
        const Vec2 point{static_cast<float>(touch.targetX) * scale.x,
                         static_cast<float>(platform._bufferSize.y) -
                             static_cast<float>(touch.targetY) * scale.y};
        switch (eventType) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                input.Queue(InputEvent::TouchStart(finger, point));
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                input.Queue(InputEvent::TouchMove(finger, point));
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                input.Queue(InputEvent::TouchEnd(finger, point));
                rr_resume_audio();
                break;
            default:
                input.Queue(InputEvent::TouchCancel(finger, point));
                break;
        }
    }
    // Handled here: the browser must not scroll, zoom or make mouse events of it. A cancel
    // cannot be prevented (the browser says so in the console for every try).
    return eventType == EMSCRIPTEN_EVENT_TOUCHCANCEL ? EM_FALSE : EM_TRUE;
}

int WebPlatform::OnKey(int eventType, const EmscriptenKeyboardEvent* event, void* self) {
    // Keys with a modifier are the browser's shortcuts (reload, find, ...): leave them alone.
    if (event->ctrlKey || event->altKey || event->metaKey)
        return EM_FALSE;
    const std::optional<Key> key = KeyOf(event->code);
    if (!key)
        return EM_FALSE;
    static_cast<WebPlatform*>(self)->OpenAudio();
    Input& input = static_cast<WebPlatform*>(self)->_engine->input();
    if (eventType == EMSCRIPTEN_EVENT_KEYDOWN)
        input.Queue(InputEvent::KeyDown(*key));
    else
        input.Queue(InputEvent::KeyUp(*key));
    return EM_TRUE;
}

int WebPlatform::OnContextLost(int, const void*, void* self) {
    WebPlatform& platform = *static_cast<WebPlatform*>(self);
    platform._contextLost = true;
    platform._renderer->OnContextLost();
    Log::Warning(
        "The page lost its drawing context: the game waits until the browser gives it "
        "back");
    // Handled: this is what asks the browser to give the context back at all.
    return EM_TRUE;
}

int WebPlatform::OnContextRestored(int, const void*, void* self) {
    WebPlatform& platform = *static_cast<WebPlatform*>(self);
    emscripten_webgl_make_context_current(platform._context);
    platform._contextLost = false;
    // The time without a context is not game time.
    platform._previousMs = emscripten_get_now();
    Log::Info("The drawing context is back");
    return EM_TRUE;
}

void WebPlatform::FitCanvas() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(_def.canvas.c_str(), &cssWidth, &cssHeight);
    const double ratio = std::min(emscripten_get_device_pixel_ratio(), _def.maxPixelRatio);
    const glm::ivec2 wanted{static_cast<int>(std::lround(cssWidth * ratio)),
                            static_cast<int>(std::lround(cssHeight * ratio))};
    _cssSize = {static_cast<float>(cssWidth), static_cast<float>(cssHeight)};
    if (wanted != _bufferSize && wanted.x > 0 && wanted.y > 0) {
        // The page may have given the canvas this size before its context: set again, the same
        // size would still cost a new drawing buffer.
        glm::ivec2 size{0};
        emscripten_get_canvas_element_size(_def.canvas.c_str(), &size.x, &size.y);
        if (size != wanted)
            emscripten_set_canvas_element_size(_def.canvas.c_str(), wanted.x, wanted.y);
        _bufferSize = wanted;
        _engine->screen().SetSize(wanted.x, wanted.y);
        // A new size is a rotation or a resize: the safe area may have moved too.
        double insets[4] = {};
        rr_safe_insets(insets);
        const float scale = static_cast<float>(wanted.x) / static_cast<float>(cssWidth);
        _engine->screen().SetSafeInsets(
            Vec4(static_cast<float>(insets[0]), static_cast<float>(insets[1]),
                 static_cast<float>(insets[2]), static_cast<float>(insets[3])) *
            scale);
    }
}

void WebPlatform::TakeNotice() {
    const int version = rr_notice_version();
    if (version == _noticeVersion)
        return;
    _noticeVersion = version;
    char text[512] = {};
    rr_notice_text(text, sizeof text);
    // The save code may have a notice of its own: the page replaces only its own, or none.
    Application& application = _engine->application();
    if (application.StorageNotice().empty() || application.StorageNotice() == _notice)
        application.SetStorageNotice(text);
    _notice = text;
}

void WebPlatform::MarkSceneDrawn(const std::string& scene) {
    // The time of the scene's first drawn frame since the navigation, for whoever measures the
    // page.
    if (scene.empty() || scene == _sceneName)
        return;
    _sceneName = scene;
    rr_scene_drawn(_sceneName.c_str());
}

}  // namespace rr
