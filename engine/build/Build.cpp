/*
 * Keeps a process-wide development flag, whose starting value the build type sets, and a count of
 * the breaks asked for while it is on.
 */
#include "engine/build/Build.h"

#include <atomic>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <csignal>
#include <fstream>
#include <string>
#endif

namespace rr {
namespace {

#ifdef RR_RELEASE
std::atomic<bool> development{false};
#else
std::atomic<bool> development{true};
#endif
std::atomic<int> breaks{0};

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
bool DebuggerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The prefix is 10 characters long and stoi skips the tab after it; a tracer id of 0 means
        // no debugger.
        if (line.rfind("TracerPid:", 0) == 0)
            return std::stoi(line.substr(10)) != 0;
    }
    return false;
}
#endif

}  // namespace

namespace Build {

bool IsDevelopment() {
    return development;
}
void SetDevelopment(bool on) {
    development = on;
}

void DevelopmentBreak() {
    if (!development)
        return;
    ++breaks;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // Untraced, SIGTRAP would end the process by default.
    if (DebuggerAttached())
        std::raise(SIGTRAP);
#endif
}

int DevelopmentBreakCount() {
    return breaks;
}

}  // namespace Build

}  // namespace rr
