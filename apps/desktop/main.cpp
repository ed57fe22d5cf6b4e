#include <cstdio>

#include "engine/app/Engine.h"
#include "engine/platform/desktop/CommandLine.h"
#include "engine/platform/desktop/DesktopPlatform.h"

int main(int argc, char** argv) {
    rr::DesktopPlatformDef def;
    if (const std::string error = rr::ParseCommandLine(argc, argv, def); !error.empty()) {
        std::fprintf(stderr, "runway-rope: %s\n%s", error.c_str(), rr::kDesktopUsage);
        return 2;
    }
    rr::DesktopPlatform platform(def);
    rr::Engine engine;
    return platform.Run([&engine](float dt) { engine.Tick(dt); });
}
