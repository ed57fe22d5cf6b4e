#include <cstdio>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/audio/openal/OpenALAudio.h"
#include "engine/content/Content.h"
#include "engine/platform/desktop/CommandLine.h"
#include "engine/platform/desktop/ContentFolder.h"
#include "engine/platform/desktop/DataFolder.h"
#include "engine/platform/desktop/DesktopPlatform.h"
#include "engine/scene/World.h"
#include "game/scenes/Scenes.h"

int main(int argc, char** argv) {
    rr::DesktopPlatformDef def;
    if (const std::string error = rr::ParseCommandLine(argc, argv, def); !error.empty()) {
        std::fprintf(stderr, "runway-rope: %s\n%s", error.c_str(), rr::kDesktopUsage);
        return 2;
    }
    // Without a folder the player's progress could not be kept: better not to start.
    const std::string dataFolder = rr::DesktopDataFolder("runway-rope");
    if (dataFolder.empty())
        return 1;
    const std::string contentFolder = rr::DesktopContentFolder("runway-rope");
    if (contentFolder.empty())
        return 1;
    rr::Content::SetFolder(contentFolder);

    // The window first: the engine, and whatever it draws with, goes before the window does.
    rr::DesktopPlatform platform(def);
    if (!platform.IsOpen())
        return 1;
    rr::Engine engine;
    engine.SetAudio(rr::OpenALAudio::Open());
    engine.application().SetPersistentDataPath(dataFolder);
    engine.application().SetVersion(RR_VERSION);
    platform.Attach(engine);
    rr::game::RegisterScenes(engine);
    engine.world().LoadScene(rr::game::kBootSceneBuildIndex);
    return platform.Run();
}
