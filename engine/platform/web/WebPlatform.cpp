#include "engine/platform/web/WebPlatform.h"

#include <cmath>
#include <utility>

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/log/Log.h"

namespace rr {
namespace {

TouchPhase PhaseOf(int eventType) {
    switch (eventType) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            return TouchPhase::Began;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            return TouchPhase::Moved;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            return TouchPhase::Ended;
        default:
            return TouchPhase::Canceled;
    }
}

}  // namespace

WebPlatform::WebPlatform(WebPlatformDef def) : def_(std::move(def)) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(def_.canvas.c_str(), &attributes);
    if (context <= 0) {
        Log::Error("This browser gave the page no WebGL2 context");
        return;
    }
    emscripten_webgl_make_context_current(context);
    context_ = context;
    Log::Info(std::string("Drawing with ") +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    FitCanvas();

    const char* canvas = def_.canvas.c_str();
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, OnTouch);
}

void WebPlatform::Run(std::function<void(float dt)> tick) {
    if (!IsOpen()) {
        emscripten_force_exit(1);
        return;
    }
    tick_ = std::move(tick);
    previousMs_ = emscripten_get_now();
    // Simulating an infinite loop keeps main's stack, and so this platform, alive for as
    // long as the page runs.
    emscripten_set_main_loop_arg(Frame, this, 0, EM_TRUE);
}

void WebPlatform::Frame(void* self) {
    WebPlatform& platform = *static_cast<WebPlatform*>(self);
    platform.FitCanvas();
    platform.touches_.swap(platform.pending_);
    platform.pending_.clear();

    const double now = emscripten_get_now();
    const float dt = static_cast<float>((now - platform.previousMs_) / 1000.0);
    platform.previousMs_ = now;

    const glm::vec4& clear = platform.def_.clearColor;
    glViewport(0, 0, platform.bufferSize_.x, platform.bufferSize_.y);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    platform.tick_(dt);
}

int WebPlatform::OnTouch(int eventType, const EmscriptenTouchEvent* event, void* self) {
    WebPlatform& platform = *static_cast<WebPlatform*>(self);
    if (platform.cssSize_.x <= 0.0f || platform.cssSize_.y <= 0.0f)
        return EM_TRUE;
    // Touches come in CSS pixels from the canvas's top-left; the game wants drawing-buffer
    // pixels from the bottom-left.
    const glm::vec2 scale = glm::vec2(platform.bufferSize_) / platform.cssSize_;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged)
            continue;
        const glm::vec2 css{static_cast<float>(touch.targetX), static_cast<float>(touch.targetY)};
        platform.pending_.push_back(
            {static_cast<int>(touch.identifier),
             PhaseOf(eventType),
             {css.x * scale.x, static_cast<float>(platform.bufferSize_.y) - css.y * scale.y}});
    }
    // Handled here: the browser must not scroll, zoom or make mouse events of it.
    return EM_TRUE;
}

void WebPlatform::FitCanvas() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(def_.canvas.c_str(), &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const glm::ivec2 wanted{static_cast<int>(std::lround(cssWidth * ratio)),
                            static_cast<int>(std::lround(cssHeight * ratio))};
    cssSize_ = {static_cast<float>(cssWidth), static_cast<float>(cssHeight)};
    if (wanted != bufferSize_ && wanted.x > 0 && wanted.y > 0) {
        emscripten_set_canvas_element_size(def_.canvas.c_str(), wanted.x, wanted.y);
        bufferSize_ = wanted;
    }
}

}  // namespace rr
