#include "engine/platform/desktop/DesktopPlatform.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <GLES3/gl3.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/camera/Screen.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/desktop/Screenshot.h"
#include "engine/render/gles/GlesRenderer.h"
#include "engine/ui/KeyboardTextEntry.h"

// Last: Xlib's macros (None, Bool, Status) would clash with names above.
#include <X11/Xlib.h>

namespace rr {
namespace {

void LogGlfwError(int code, const char* description) {
    Log::Error("GLFW error " + std::to_string(code) + ": " + description);
}

DesktopPlatform& PlatformOf(GLFWwindow* window) {
    return *static_cast<DesktopPlatform*>(glfwGetWindowUserPointer(window));
}

// The signals that ask a program to stop: the loop ends at the next frame as a quit does, and
// the game saves on the main thread. A second one of them ends the game at once.
constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) {
    stopSignal = signal;
}

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : kStopSignals) {
        // A signal ignored from the start stays so: `nohup` keeps the game through a hangup.
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
            continue;
        sigaction(signal, &action, nullptr);
    }
}

const char* SignalName(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "SIGQUIT";
    }
}

// The window system's failures. Xlib's own handlers end the process on the spot, without the
// save: a window destroyed under the game, or a display that has gone. Here an error the window
// system reports ends the game at the next frame, after the save, as it cannot draw on.
DesktopPlatform* running = nullptr;

int OnXError(Display*, XErrorEvent* error) {
    char text[256];
    XGetErrorText(error->display, error->error_code, text, sizeof text);
    Log::Error(std::string("The window system refused a request: ") + text);
    if (running)
        running->LoseWindow();
    return 0;
}

int OnDisplayLost(Display*) {
    // Xlib ends the process when this returns, so the game saves here, on the main thread
    // that made the failing call.
    if (running)
        running->EndWithoutDisplay();
    std::fflush(nullptr);
    std::_Exit(1);
}

// Letters and digits are mapped by offset, so Key must keep A to Z and Digit0 to Digit9 in
// unbroken order: GLFW_KEY_C becomes Key::A + 2. Keys that the game has no name for give nullopt,
// and OnKey drops them.
std::optional<Key> KeyOf(int key) {
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + key - GLFW_KEY_A);
    if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + key - GLFW_KEY_0);
    switch (key) {
        case GLFW_KEY_ESCAPE:
            return Key::Escape;
        case GLFW_KEY_SPACE:
            return Key::Space;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
            return Key::Enter;
        case GLFW_KEY_LEFT:
            return Key::Left;
        case GLFW_KEY_RIGHT:
            return Key::Right;
        case GLFW_KEY_UP:
            return Key::Up;
        case GLFW_KEY_DOWN:
            return Key::Down;
        default:
            return std::nullopt;
    }
}

}  // namespace

void DesktopPlatform::LoseWindow() {
    if (!_windowLost)
        Log::Error("The game's window is gone: the game saves and ends");
    _windowLost = true;
}

void DesktopPlatform::EndWithoutDisplay() {
    Log::Error("The connection to the display is lost: the game saves and ends");
    if (_engine && !_quitting) {
        _quitting = true;
        _engine->Quit();
    }
}

DesktopPlatform::DesktopPlatform(DesktopPlatformDef def) : _def(std::move(def)) {
    // GLFW allows this before glfwInit, so the reason for a failed start is logged too.
    glfwSetErrorCallback(LogGlfwError);
    if (!glfwInit()) {
        Log::Error("The window system could not be started");
        return;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    // Smooth edges where the driver offers multisampling; a window of logical size on a
    // high-density screen, its framebuffer in device pixels.
    glfwWindowHint(GLFW_SAMPLES, 4);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    _window = glfwCreateWindow(_def.width, _def.height, _def.title.c_str(), nullptr, nullptr);
    if (!_window) {
        Log::Error("No window with an OpenGL ES 3.0 context could be opened");
        // _window stays null here, so the destructor will not terminate GLFW a second time.
        glfwTerminate();
        return;
    }
    glfwMakeContextCurrent(_window);
    Log::Info(std::string("Drawing with ") +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    // Set before the callbacks are registered, because each of them dereferences this pointer.
    glfwSetWindowUserPointer(_window, this);
    glfwSetMouseButtonCallback(_window, OnMouseButton);
    glfwSetCursorPosCallback(_window, OnCursorMove);
    glfwSetKeyCallback(_window, OnKey);
    glfwSetCharCallback(_window, OnChar);
    glfwSetWindowFocusCallback(_window, OnFocus);
}

DesktopPlatform::~DesktopPlatform() {
    if (_window) {
        glfwDestroyWindow(_window);
        glfwTerminate();
    }
}

void DesktopPlatform::Attach(Engine& engine) {
    _engine = &engine;
    engine.SetTextEntry(std::make_unique<KeyboardTextEntry>());
    if (_window)
        FitScreen();
}

int DesktopPlatform::Run() {
    if (!_window || !_engine)
        return 1;
    Engine& engine = *_engine;
    engine.SetRenderer(std::make_unique<GlesRenderer>());
    running = this;
    CatchStopSignals();
    XSetIOErrorHandler(OnDisplayLost);
    int exitCode = 0;
    double previous = glfwGetTime();
    for (int frame = 1;; ++frame) {
        // Events queue input for this frame; a focus change pauses or resumes the game here,
        // between two frames.
        glfwPollEvents();
        // GLFW puts Xlib's default handler back whenever it has caught errors of its own.
        XSetErrorHandler(OnXError);
        if (glfwWindowShouldClose(_window) || _windowLost)
            break;
        if (stopSignal != 0) {
            Log::Info(std::string("Asked to stop (") + SignalName(stopSignal) +
                      "): the game saves and ends");
            exitCode = 128 + stopSignal;
            break;
        }
        FitScreen();
        ApplySwapInterval();

        const double now = glfwGetTime();
        const float dt = static_cast<float>(now - previous);
        previous = now;

        engine.Tick(dt);

        if (_def.maxFrames > 0 && frame >= _def.maxFrames) {
            // Read before the swap: the back buffer still holds this frame.
            if (!_def.screenshotPath.empty() &&
                !WriteScreenshot(_def.screenshotPath, _framebufferSize.x, _framebufferSize.y))
                exitCode = 1;
            break;
        }
        glfwSwapBuffers(_window);
        WaitForNextFrame(now);
    }
    // The game saves the player's record as it quits.
    _quitting = true;
    engine.Quit();
    // The GPU objects go while the window's context is still there.
    engine.SetRenderer(nullptr);
    if (_windowLost && exitCode == 0)
        exitCode = 1;
    // The game has quit and saved: a failure of the window system from here on only ends it.
    running = nullptr;
    return exitCode != 0 ? exitCode : engine.application().ExitCode();
}

void DesktopPlatform::OnMouseButton(GLFWwindow* window, int button, int action, int) {
    DesktopPlatform& self = PlatformOf(window);
    if (!self._engine || button >= Input::kMouseButtons)
        return;
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    const glm::vec2 point = self.ScreenPoint(x, y);
    // GLFW numbers the left, right and middle buttons 0, 1 and 2, as the game does.
    if (action == GLFW_PRESS)
        self._engine->input().Queue(InputEvent::MouseDown(button, point));
    else if (action == GLFW_RELEASE)
        self._engine->input().Queue(InputEvent::MouseUp(button, point));
}

void DesktopPlatform::OnCursorMove(GLFWwindow* window, double x, double y) {
    DesktopPlatform& self = PlatformOf(window);
    if (self._engine)
        self._engine->input().Queue(InputEvent::MouseMove(self.ScreenPoint(x, y)));
}

void DesktopPlatform::OnKey(GLFWwindow* window, int key, int, int action, int) {
    DesktopPlatform& self = PlatformOf(window);
    // While a text field is typed into, the keys are the field's, not the game's.
    if (KeyboardTextEntry* typing = self.Typing()) {
        // A press and its repeats both act on the field, so holding Backspace keeps erasing.
        // Acting on the release as well would erase twice for one tap.
        if (action == GLFW_RELEASE)
            return;
        if (key == GLFW_KEY_BACKSPACE)
            typing->Backspace();
        else if (key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER)
            typing->Submit();
        else if (key == GLFW_KEY_ESCAPE)
            typing->Cancel();
        // Returning here also keeps Escape from closing the window: during an edit it only cancels
        // the edit.
        return;
    }
    const std::optional<Key> gameKey = KeyOf(key);
    if (!self._engine || !gameKey)
        return;
    // GLFW_REPEAT matches neither branch, so a held key queues a single KeyDown until it is
    // released.
    if (action == GLFW_PRESS)
        self._engine->input().Queue(InputEvent::KeyDown(*gameKey));
    else if (action == GLFW_RELEASE)
        self._engine->input().Queue(InputEvent::KeyUp(*gameKey));
    // Run reads this flag right after polling and before the tick, so no further frame runs once
    // Escape is pressed.
    if (*gameKey == Key::Escape && action == GLFW_PRESS)
        glfwSetWindowShouldClose(window, GLFW_TRUE);
}

void DesktopPlatform::OnChar(GLFWwindow* window, unsigned int codePoint) {
    if (KeyboardTextEntry* typing = PlatformOf(window).Typing())
        typing->Type(static_cast<char32_t>(codePoint));
}

// The cast gives null when the engine holds another kind of text entry; the keys then go to the
// game as usual.
KeyboardTextEntry* DesktopPlatform::Typing() const {
    auto* keyboard = _engine ? dynamic_cast<KeyboardTextEntry*>(&_engine->textEntry()) : nullptr;
    return keyboard && keyboard->IsEditing() ? keyboard : nullptr;
}

void DesktopPlatform::OnFocus(GLFWwindow* window, int focused) {
    DesktopPlatform& self = PlatformOf(window);
    const bool paused = focused == GLFW_FALSE;
    // Only a real change reaches the engine. _paused starts false, so gaining focus as the window
    // first opens does not send a resume without a pause before it.
    if (!self._engine || paused == self._paused)
        return;
    self._paused = paused;
    self._engine->Pause(paused);
}

// With a 540 x 960 window and a 1080 x 1920 framebuffer both scales are 2, so a cursor at (270,
// 240) becomes (540, (960 - 240) * 2) = (540, 1440).
glm::vec2 DesktopPlatform::ScreenPoint(double x, double y) const {
    // The cursor comes in window units from the top-left; the game wants framebuffer pixels
    // from the bottom-left.
    int windowWidth = 0;
    int windowHeight = 0;
    glfwGetWindowSize(_window, &windowWidth, &windowHeight);
    // A window without area would make the scales below divide by zero.
    if (windowWidth <= 0 || windowHeight <= 0)
        return glm::vec2(0.0f);
    const double scaleX = static_cast<double>(_framebufferSize.x) / windowWidth;
    const double scaleY = static_cast<double>(_framebufferSize.y) / windowHeight;
    return {static_cast<float>(x * scaleX), static_cast<float>((windowHeight - y) * scaleY)};
}

// Needs an attached engine. The screen is told only when the size differs from the stored one, so
// calling this every frame costs one query while nothing changes.
void DesktopPlatform::FitScreen() {
    glm::ivec2 size{0};
    glfwGetFramebufferSize(_window, &size.x, &size.y);
    if (size != _framebufferSize) {
        _framebufferSize = size;
        _engine->screen().SetSize(size.x, size.y);
    }
}

void DesktopPlatform::ApplySwapInterval() {
    const Application& application = _engine->application();
    // A negative count is treated as 0, no vertical sync. _swapInterval starts at -1, which this
    // value can never equal, so the first frame always sets the interval.
    const int interval = application.VSyncCount() > 0 ? application.VSyncCount() : 0;
    if (interval != _swapInterval) {
        glfwSwapInterval(interval);
        _swapInterval = interval;
    }
}

void DesktopPlatform::WaitForNextFrame(double frameStart) {
    // Without vertical sync the game's target frame rate paces the loop; events that arrive
    // meanwhile are queued for the next frame.
    const int fps = _engine->application().TargetFrameRate();
    if (_swapInterval > 0 || fps <= 0)
        return;
    // Counted from the frame's start, so the time spent ticking and swapping is part of the
    // period: at 50 fps a frame that took 5 ms waits about 15 ms more.
    const double due = frameStart + 1.0 / fps;
    // The wait returns as soon as an event arrives, so the loop waits again for what remains. A
    // frame that is already late does not wait at all.
    for (double now = glfwGetTime(); now < due; now = glfwGetTime())
        glfwWaitEventsTimeout(due - now);
}

}  // namespace rr
