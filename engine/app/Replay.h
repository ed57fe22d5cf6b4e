#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Math.h"

namespace rr {

/// Everything that entered a session from outside, frame by frame: enough to play it again,
/// on any target, to the same bits. The file format is in the README ("Replays").
struct Replay {
    /// The screen as the platform gave it: size in pixels, safe insets (left, bottom, right, top).
    struct ScreenState {
        int width = 0;
        int height = 0;
        Vec4 safeInsets{0.0f};
        friend bool operator==(const ScreenState&, const ScreenState&) = default;
    };
    /// Something the platform did between two frames.
    enum class AppEvent : std::uint8_t { Resume = 0, Pause = 1, Quit = 2 };

    /// One engine frame, in the order things reached the engine.
    struct Frame {
        /// App events raised before this frame's tick.
        std::vector<AppEvent> appEvents;
        /// The screen, when it changed before this frame.
        std::optional<ScreenState> screen;
        /// The real seconds the platform gave the frame.
        float dt = 0.0f;
        /// The platform's events queued for the frame.
        std::vector<InputEvent> events;
        /// A scene load handed over at the start of the frame.
        bool handOver = false;
        /// The game's state hash after the frame, on the frames the recorder took one.
        std::optional<std::uint64_t> stateHash;
    };

    /// The build that recorded it (its version string).
    std::string gameVersion;
    /// Whether a development build recorded it: its scenes hold the debug tools, so a playback
    /// builds its scenes the same way.
    bool developmentBuild = false;
    /// The seed of the game's random generator at the start.
    std::uint64_t seed = 0;
    /// The scene the session started with (its build index).
    int startScene = 0;
    ScreenState screen;
    /// The save file as the game first read it; none when there was none.
    std::optional<std::vector<std::uint8_t>> saveFile;
    std::vector<Frame> frames;
    /// App events after the last frame (a pause and a quit as the window closes).
    std::vector<AppEvent> endEvents;

    /// The file's bytes.
    std::vector<std::uint8_t> Encode() const;
    /// Reads a replay file; throws ReplayError saying what is wrong with it.
    static Replay Decode(std::span<const std::uint8_t> bytes);

    /// The format's version this build reads and writes.
    static constexpr std::uint16_t kFormatVersion = 1;
    /// Files larger than this are refused unread.
    static constexpr std::size_t kMaxFileSize = 64u << 20;
};

/// A file that is not a replay this build can play, with the reason.
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace rr
