#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

struct EmscriptenTouchEvent;
struct EmscriptenKeyboardEvent;

namespace rr {

class Audio;
class Engine;
class GlesRenderer;

/// Where the page draws and where the player's files live.
struct WebPlatformDef {
    /// CSS selector of the page's canvas.
    std::string canvas = "#canvas";
    /// The folder of the player's files, kept in the browser's storage (IndexedDB) between
    /// visits.
    std::string persistentFolder = "/persist";
    /// The most drawing-buffer pixels per CSS pixel: denser screens get no sharper picture for
    /// the memory and fill rate they would cost. The page sizes the canvas with the same cap
    /// before the game starts.
    double maxPixelRatio = 2.0;
    /// What the canvas shows until the first frame is drawn (the page's own background, so the
    /// page does not blink black while the player's files are read back).
    glm::vec4 pageColor{0.0f, 0.0f, 0.0f, 1.0f};
};

/// The browser page: a WebGL2 context on the canvas, the browser's animation frames as the
/// frame loop, the canvas's touches and the window's keys as input, the page being hidden or
/// shown as the application's pauses, and leaving the page as quitting. A lost context holds
/// the frames until the browser gives it back, then everything is drawn again from the game's
/// own state.
class WebPlatform {
public:
    /// Makes the context and starts reading the player's files back from the browser's storage.
    explicit WebPlatform(WebPlatformDef def = {});
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    /// Whether the WebGL2 context was made; Run fails without it.
    bool IsOpen() const { return _context != 0; }

    /// The engine this page feeds: its screen takes the canvas's drawing-buffer size now and on
    /// every resize. Attach before the first scene is built, so that its canvases start at the
    /// canvas's size.
    void Attach(Engine& engine);

    /// Gives the engine its sound device, made by `open`, once the start is over: in a task of
    /// its own right after the first frame of a scene other than the page's first one, or at the
    /// first touch or key before that. A browser's sound device costs the start tens of
    /// milliseconds, and it sounds only after a touch anyway. The clips loaded by then are
    /// decoded in the frames after, one a frame.
    void OpenAudioLater(std::function<std::unique_ptr<Audio>()> open);

    /// Hands the loop to the browser, which runs the attached engine's frames, the first one
    /// once the player's files are read back; never returns. Without a context or an engine it
    /// ends the program with exit code 1.
    void Run();

    /// A page-life event reported by the page's script.
    enum class PageEvent { Hidden = 1, Shown = 2, Leaving = 3 };
    /// Pauses, resumes or quits the engine, then stores whatever the game saved.
    void OnPageEvent(PageEvent event);

private:
    static void Frame(void* self);
    static int OnTouch(int eventType, const EmscriptenTouchEvent* event, void* self);
    static int OnKey(int eventType, const EmscriptenKeyboardEvent* event, void* self);
    static int OnContextLost(int eventType, const void* reserved, void* self);
    static int OnContextRestored(int eventType, const void* reserved, void* self);
    bool FrameIsDue(double nowMs);
    /// The sound device and the log's line about the GL, once the game is drawn.
    static void AfterStart(void* self);
    void OpenAudio();
    void FitCanvas();
    /// Hands the game what the page says about the saved game (the storage's troubles).
    void TakeNotice();
    /// Marks the time of the first frame that drew a scene, once per scene.
    void MarkSceneDrawn(const std::string& scene);

    WebPlatformDef _def;
    std::intptr_t _context = 0;
    Engine* _engine = nullptr;
    GlesRenderer* _renderer = nullptr;
    double _previousMs = 0.0;
    double _dueMs = 0.0;
    bool _started = false;
    bool _paused = false;
    bool _quit = false;
    bool _contextLost = false;
    glm::ivec2 _bufferSize{0};
    glm::vec2 _cssSize{0.0f};
    std::string _sceneName;
    std::string _firstScene;
    /// A scene after the first has been drawn.
    bool _startOver = false;
    std::function<std::unique_ptr<Audio>()> _openAudio;
    int _noticeVersion = 0;
    std::string _notice;
};

}  // namespace rr
