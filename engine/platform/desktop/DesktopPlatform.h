#pragma once
#include <string>

#include <glm/glm.hpp>

struct GLFWwindow;

namespace rr {

class Engine;
class KeyboardTextEntry;

/// How the desktop window opens and how long it runs; zero and empty mean "the default".
struct DesktopPlatformDef {
    int width = 540;
    int height = 960;
    std::string title = "Runway Rope";
    /// Stop after this many frames (0 = run until the window closes).
    int maxFrames = 0;
    /// Write the last frame to this PNG file when the loop ends (empty = none).
    std::string screenshotPath;
    /// Record the session into this replay file as the game ends (empty = none).
    std::string recordPath;
};

/// The desktop window and its frame loop: a GLFW window with an OpenGL ES 3.0 context, the mouse
/// as the game's finger, the keyboard (for the game's keys, or for a text field tapped), and
/// focus changes as the application's pauses.
class DesktopPlatform {
public:
    /// Opens the window.
    explicit DesktopPlatform(DesktopPlatformDef def = {});
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    /// Whether the window and its context were made; Run does nothing without them.
    bool IsOpen() const { return _window != nullptr; }

    /// The engine this window feeds: its screen takes the window's size now and on every resize,
    /// its input the window's events. Attach before the first scene is built, so that its
    /// canvases start at the window's size.
    void Attach(Engine& engine);

    /// Runs the attached engine's frames until the window closes or is lost, Escape is pressed,
    /// maxFrames have run or a stop signal (SIGTERM, SIGINT, SIGHUP, SIGQUIT) comes, then tells
    /// the engine it quits, which saves the game. Returns the process exit code: 128 plus the
    /// signal's number after a signal, 1 when the window was lost. A display that goes away
    /// ends the process from within the window system's call, after the same quit.
    int Run();

    /// The window system has lost the window: the loop ends at the next frame.
    void LoseWindow();
    /// The display has gone: the engine quits now, as nothing more can be drawn.
    void EndWithoutDisplay();

private:
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnCursorMove(GLFWwindow* window, double x, double y);
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnChar(GLFWwindow* window, unsigned int codePoint);
    static void OnFocus(GLFWwindow* window, int focused);

    /// The keyboard's text entry while it types into a field, else nullptr.
    KeyboardTextEntry* Typing() const;
    glm::vec2 ScreenPoint(double x, double y) const;
    void FitScreen();
    void ApplySwapInterval();
    void WaitForNextFrame(double frameStart);

    DesktopPlatformDef _def;
    GLFWwindow* _window = nullptr;
    /// The engine that Run drives; events before Attach have nowhere to go.
    Engine* _engine = nullptr;
    glm::ivec2 _framebufferSize{0};
    int _swapInterval = -1;
    bool _paused = false;
    bool _windowLost = false;
    bool _quitting = false;
};

}  // namespace rr
