#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

struct GLFWwindow;

namespace rr {

/// How the desktop window opens and how long it runs; zero and empty mean "the default".
struct DesktopPlatformDef {
    int width = 540;
    int height = 960;
    std::string title = "Runway Rope";
    /// Stop after this many frames (0 = run until the window closes).
    int maxFrames = 0;
    /// Write the last frame to this PNG file when the loop ends (empty = none).
    std::string screenshotPath;
    glm::vec4 clearColor{0.98f, 0.84f, 0.87f, 1.0f};
};

/// The mouse as the game's finger, in framebuffer pixels with the origin at the bottom-left.
struct MouseState {
    glm::vec2 position{0.0f};
    bool down = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

/// The desktop window and its frame loop: a GLFW window with an OpenGL ES 3.0 context.
class DesktopPlatform {
public:
    explicit DesktopPlatform(DesktopPlatformDef def = {});
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    /// Whether the window and its context were made; Run does nothing without them.
    bool IsOpen() const { return window_ != nullptr; }

    /// Runs frames until the window closes, Escape is pressed or maxFrames have run, calling
    /// `tick` with each frame's real duration in seconds. Returns the process exit code.
    int Run(const std::function<void(float dt)>& tick);

    /// This frame's mouse, read before the frame's tick.
    const MouseState& mouse() const { return mouse_; }
    /// The framebuffer size in pixels.
    glm::ivec2 framebufferSize() const { return framebufferSize_; }

private:
    void ReadInput();

    DesktopPlatformDef def_;
    GLFWwindow* window_ = nullptr;
    MouseState mouse_;
    bool pendingPress_ = false;
    bool pendingRelease_ = false;
    glm::ivec2 framebufferSize_{0};
};

}  // namespace rr
