#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rr {

/// Facts and settings of the running application that the platform sets at start-up. The
/// engine holds them: `Engine::Current().application()`.
class Application {
public:
    /// The version string of the build ("0.1.0").
    const std::string& Version() const { return _version; }
    void SetVersion(std::string version) { _version = std::move(version); }

    /// Frames per second the platform aims for; -1 means the platform's default.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    /// Vertical blanks to wait per frame (0 = off).
    int VSyncCount() const { return _vSyncCount; }
    void SetVSyncCount(int count) { _vSyncCount = count; }

    /// The folder where the player's files live; set by the platform, per test by tests.
    const std::string& PersistentDataPath() const { return _dataPath; }
    void SetPersistentDataPath(std::string path) { _dataPath = std::move(path); }

    /// What the process ends with when the platform quits: 0, or the code the game set when
    /// it could not start (damaged data, say).
    int ExitCode() const { return _exitCode; }
    void SetExitCode(int code) { _exitCode = code; }

    /// What the player should know about their saved game now, in a player's words ("Your
    /// progress can't be saved: the storage is full."); empty while saving works. The save code
    /// and the platform set it, the game scene shows it on screen.
    const std::string& StorageNotice() const { return _storageNotice; }
    void SetStorageNotice(std::string text) { _storageNotice = std::move(text); }

    /// Hands a file to the player (the page downloads it, the desktop writes it beside the
    /// save); false where the platform has no way to.
    using FileOffer = std::function<void(const std::string& name, std::vector<std::uint8_t>)>;
    void SetFileOffer(FileOffer offer) { _fileOffer = std::move(offer); }
    bool OfferFile(const std::string& name, std::vector<std::uint8_t> bytes) const {
        if (!_fileOffer)
            return false;
        _fileOffer(name, std::move(bytes));
        return true;
    }

    /// Whether the game may write the player's files: off while another running copy of the
    /// game owns them (the platform says so in the storage notice).
    bool SavingAllowed() const { return _savingAllowed; }
    void SetSavingAllowed(bool allowed) { _savingAllowed = allowed; }

private:
    std::string _version = kBuildVersion;
    int _targetFrameRate = -1;
    int _vSyncCount = 1;
    std::string _dataPath = ".";
    int _exitCode = 0;
    std::string _storageNotice;
    FileOffer _fileOffer;
    bool _savingAllowed = true;

    static const char* const kBuildVersion;
};

}  // namespace rr
