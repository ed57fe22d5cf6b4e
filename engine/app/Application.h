#pragma once
#include <string>

namespace rr {

/// Facts and settings of the running application that the platform sets at start-up.
namespace Application {

/// The version string of the build ("0.1.0").
const std::string& Version();
void SetVersion(std::string version);

/// Frames per second the platform aims for; -1 means the platform's default.
int TargetFrameRate();
void SetTargetFrameRate(int fps);

/// Vertical blanks to wait per frame (0 = off).
int VSyncCount();
void SetVSyncCount(int count);

/// The folder where the player's files live; set by the platform, per test by tests.
const std::string& PersistentDataPath();
void SetPersistentDataPath(std::string path);

}  // namespace Application

}  // namespace rr
