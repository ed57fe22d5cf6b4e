/*
 * Runs Mono's tools through the shell and turns what they print into a map. The reader is compiled
 * once per process by the static object behind TheBuild; each Read then starts that program anew
 * on the files given. Ready asks Installed first, so no compile is tried without the tools, while
 * Read and CasesFolder start the build themselves if nothing has yet.
 */
#include "tests/support/PlatformReader.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace rr::test::PlatformReader {
namespace {

namespace fs = std::filesystem;

// Throws nothing on failure: the text then begins with a "(failed: ...)" line, which Read stores
// under the empty name because no "file " line came before it.
std::string Output(const std::string& command) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return "(failed: " + command + ")\n";
    std::string output;
    char buffer[4096];
    while (std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, count);
    return ::pclose(pipe) == 0 ? output : "(failed: " + command + ")\n" + output;
}

// The compiled reader, made on first use and removed when the process ends.
struct Build {
    fs::path folder;
    bool ready = false;

    // The steps are joined by && because each needs the one before: the library, the program that
    // refers to it, then the run that writes the cases. `f` opens a quote that each use closes
    // after the file name.
    Build() {
        folder = fs::temp_directory_path() / ("runway-rope-platform-" + std::to_string(::getpid()));
        fs::create_directories(folder / "cases");
        const std::string f = "'" + folder.string() + "/";
        const std::string command =
            "mcs -target:library -out:" + f +
            "Assembly-CSharp.dll' '" RR_PLATFORM_CLASSES "' && mcs -r:" + f +
            "Assembly-CSharp.dll' -out:" + f + "Platform.exe' '" RR_PLATFORM_SOURCE "' && mono " +
            f + "Platform.exe' write " + f + "cases'";
        ready = std::system((command + " >/dev/null 2>&1").c_str()) == 0;
    }
    ~Build() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

Build& TheBuild() {
    static Build build;
    return build;
}

}  // namespace

bool Installed() {
    static const bool installed =
        std::system("command -v mono >/dev/null 2>&1 && command -v mcs >/dev/null 2>&1") == 0;
    return installed;
}

bool Ready() {
    return Installed() && TheBuild().ready;
}

std::map<std::string, std::string> Read(const std::vector<fs::path>& files) {
    std::string command = "mono '" + (TheBuild().folder / "Platform.exe").string() + "'";
    for (const fs::path& file : files)
        command += " '" + file.string() + "'";
    std::map<std::string, std::string> views;
    std::istringstream lines(Output(command));
    std::string line, name;
    while (std::getline(lines, line)) {
        // A "file " line, five characters before the name, says where the lines after it belong.
        if (line.rfind("file ", 0) == 0) {
            name = line.substr(5);
        } else {
            views[name] += line + "\n";
        }
    }
    return views;
}

fs::path CasesFolder() {
    return TheBuild().folder / "cases";
}

}  // namespace rr::test::PlatformReader
