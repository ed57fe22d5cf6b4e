#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace rr {
class Scene;
}

namespace rr::autoplay {

/// One phone running the game headless: an engine with the real game scene loaded over a save
/// folder of its own, a portrait phone screen, and frames of a fixed length. Everything the bot
/// does reaches the game through `platform()`'s scripted touches and keys.
class Session {
public:
    /// Length of every frame: one physics step each.
    static constexpr float kFrameSeconds = 0.02f;

    struct Def {
        /// Seeds the game's shared random generator.
        std::uint64_t seed = 1;
        /// Where the save file lives; a fresh temporary folder (removed afterwards) when empty.
        std::string dataFolder;
        /// The content folder; the game's own when empty.
        std::string contentFolder;
        /// Records the session for a replay (Engine::recorder()).
        bool record = false;
    };

    explicit Session(const Def& def);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// Runs one frame.
    void Frame();
    /// The app goes to the background and comes back, as a phone does when the player switches
    /// apps; the game saves on both.
    void SwitchAway();

    /// Game seconds played.
    double GameSeconds() const;
    const std::filesystem::path& DataFolder() const { return _dataFolder; }

    Engine& engine() { return *_engine; }
    HeadlessPlatform& platform() { return *_platform; }
    Scene& scene();

private:
    std::filesystem::path _dataFolder;
    bool _ownsDataFolder = false;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<HeadlessPlatform> _platform;
};

}  // namespace rr::autoplay
