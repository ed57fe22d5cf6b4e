#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct EmscriptenTouchEvent;

namespace rr {

/// Where the page draws and what colour fills it before each frame.
struct WebPlatformDef {
    /// CSS selector of the page's canvas.
    std::string canvas = "#canvas";
    glm::vec4 clearColor{0.98f, 0.84f, 0.87f, 1.0f};
};

/// The stage of one finger's touch.
enum class TouchPhase { Began, Moved, Ended, Canceled };

/// One change of one finger, in drawing-buffer pixels with the origin at the bottom-left.
struct TouchEvent {
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
};

/// The browser page: a WebGL2 context on the canvas, the browser's animation frames as the
/// frame loop, and the canvas's touches.
class WebPlatform {
public:
    explicit WebPlatform(WebPlatformDef def = {});
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    /// Whether the WebGL2 context was made; Run fails without it.
    bool IsOpen() const { return context_ != 0; }

    /// Hands the loop to the browser, which calls `tick` with each frame's real duration in
    /// seconds; never returns. Without a context it ends the program with exit code 1.
    void Run(std::function<void(float dt)> tick);

    /// The touch changes that arrived before this frame, oldest first.
    const std::vector<TouchEvent>& touches() const { return touches_; }
    /// The canvas's drawing-buffer size in pixels.
    glm::ivec2 drawingBufferSize() const { return bufferSize_; }

private:
    static void Frame(void* self);
    static int OnTouch(int eventType, const EmscriptenTouchEvent* event, void* self);
    void FitCanvas();

    WebPlatformDef def_;
    std::intptr_t context_ = 0;
    std::function<void(float dt)> tick_;
    double previousMs_ = 0.0;
    glm::ivec2 bufferSize_{0};
    glm::vec2 cssSize_{0.0f};
    std::vector<TouchEvent> pending_;
    std::vector<TouchEvent> touches_;
};

}  // namespace rr
