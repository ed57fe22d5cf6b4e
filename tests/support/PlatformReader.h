#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace rr::test {

/// The platform's own binary formatter (Mono) as the judge of save files: the reader of
/// tests/support/Platform.cs compiled against the game's data classes, once per test
/// process, into a temporary folder removed at exit.
namespace PlatformReader {

/// Whether Mono (mono-runtime, mono-mcs) is installed; tests skip without it.
bool Installed();
/// Builds the reader on first use; false when that failed.
bool Ready();
/// What the platform sees in each file, by file name: one line per fact (see Platform.cs).
std::map<std::string, std::string> Read(const std::vector<std::filesystem::path>& files);
/// Where the reader wrote the save files of the cases the game itself never makes.
std::filesystem::path CasesFolder();

}  // namespace PlatformReader

}  // namespace rr::test
