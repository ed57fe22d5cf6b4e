#pragma once
#include <string>
#include <utility>

namespace rr {

/// Facts and settings of the running application that the platform sets at start-up. The
/// engine holds them: `Engine::Current().application()`.
class Application {
public:
    /// The version string of the build ("0.1.0").
    const std::string& Version() const { return version_; }
    void SetVersion(std::string version) { version_ = std::move(version); }

    /// Frames per second the platform aims for; -1 means the platform's default.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    /// Vertical blanks to wait per frame (0 = off).
    int VSyncCount() const { return vSyncCount_; }
    void SetVSyncCount(int count) { vSyncCount_ = count; }

    /// The folder where the player's files live; set by the platform, per test by tests.
    const std::string& PersistentDataPath() const { return dataPath_; }
    void SetPersistentDataPath(std::string path) { dataPath_ = std::move(path); }

    /// What the process ends with when the platform quits: 0, or the code the game set when
    /// it could not start (damaged data, say).
    int ExitCode() const { return exitCode_; }
    void SetExitCode(int code) { exitCode_ = code; }

private:
    std::string version_ = kBuildVersion;
    int targetFrameRate_ = -1;
    int vSyncCount_ = 1;
    std::string dataPath_ = ".";
    int exitCode_ = 0;

    static const char* const kBuildVersion;
};

}  // namespace rr
