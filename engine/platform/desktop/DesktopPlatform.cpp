#include "engine/platform/desktop/DesktopPlatform.h"

#include <string>
#include <utility>

#include <GLES3/gl3.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "engine/log/Log.h"
#include "engine/platform/desktop/Screenshot.h"

namespace rr {
namespace {

void LogGlfwError(int code, const char* description) {
    Log::Error("GLFW error " + std::to_string(code) + ": " + description);
}

DesktopPlatform& PlatformOf(GLFWwindow* window) {
    return *static_cast<DesktopPlatform*>(glfwGetWindowUserPointer(window));
}

}  // namespace

DesktopPlatform::DesktopPlatform(DesktopPlatformDef def) : def_(std::move(def)) {
    glfwSetErrorCallback(LogGlfwError);
    if (!glfwInit()) {
        Log::Error("The window system could not be started");
        return;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    window_ = glfwCreateWindow(def_.width, def_.height, def_.title.c_str(), nullptr, nullptr);
    if (!window_) {
        Log::Error("No window with an OpenGL ES 3.0 context could be opened");
        glfwTerminate();
        return;
    }
    glfwMakeContextCurrent(window_);
    glfwSwapInterval(1);
    Log::Info(std::string("Drawing with ") +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    glfwSetWindowUserPointer(window_, this);
    // Presses and releases are latched by the callback so that a click shorter than a frame
    // still reaches the game.
    glfwSetMouseButtonCallback(window_, [](GLFWwindow* window, int button, int action, int) {
        if (button != GLFW_MOUSE_BUTTON_LEFT)
            return;
        DesktopPlatform& self = PlatformOf(window);
        if (action == GLFW_PRESS)
            self.pendingPress_ = true;
        else if (action == GLFW_RELEASE)
            self.pendingRelease_ = true;
    });
}

DesktopPlatform::~DesktopPlatform() {
    if (window_) {
        glfwDestroyWindow(window_);
        glfwTerminate();
    }
}

int DesktopPlatform::Run(const std::function<void(float dt)>& tick) {
    if (!window_)
        return 1;
    double previous = glfwGetTime();
    for (int frame = 1;; ++frame) {
        glfwPollEvents();
        if (glfwWindowShouldClose(window_) || glfwGetKey(window_, GLFW_KEY_ESCAPE) == GLFW_PRESS)
            return 0;
        ReadInput();

        const double now = glfwGetTime();
        const float dt = static_cast<float>(now - previous);
        previous = now;

        glViewport(0, 0, framebufferSize_.x, framebufferSize_.y);
        glClearColor(def_.clearColor.r, def_.clearColor.g, def_.clearColor.b, def_.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        tick(dt);

        if (def_.maxFrames > 0 && frame >= def_.maxFrames) {
            // Read before the swap: the back buffer still holds this frame.
            if (!def_.screenshotPath.empty() &&
                !WriteScreenshot(def_.screenshotPath, framebufferSize_.x, framebufferSize_.y))
                return 1;
            return 0;
        }
        glfwSwapBuffers(window_);
    }
}

void DesktopPlatform::ReadInput() {
    glfwGetFramebufferSize(window_, &framebufferSize_.x, &framebufferSize_.y);
    int windowWidth = 0;
    int windowHeight = 0;
    glfwGetWindowSize(window_, &windowWidth, &windowHeight);
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(window_, &x, &y);

    // The cursor comes in window units from the top-left; the game wants framebuffer pixels
    // from the bottom-left.
    if (windowWidth > 0 && windowHeight > 0) {
        const double scaleX = static_cast<double>(framebufferSize_.x) / windowWidth;
        const double scaleY = static_cast<double>(framebufferSize_.y) / windowHeight;
        mouse_.position = {static_cast<float>(x * scaleX),
                           static_cast<float>((windowHeight - y) * scaleY)};
    }
    mouse_.down = glfwGetMouseButton(window_, GLFW_MOUSE_BUTTON_LEFT) == GLFW_PRESS;
    mouse_.pressedThisFrame = pendingPress_;
    mouse_.releasedThisFrame = pendingRelease_;
    pendingPress_ = false;
    pendingRelease_ = false;
}

}  // namespace rr
