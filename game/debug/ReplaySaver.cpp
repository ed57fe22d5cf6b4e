/*
 * Encodes the session's replay and offers it to the platform as a file, stopping with a warning
 * when there is no recorder or the offer fails.
 */
#include "game/debug/ReplaySaver.h"

#include <ctime>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/app/ReplayRecorder.h"
#include "engine/log/Log.h"

namespace rr::game {

void ReplaySaver::Save() {
    Engine& engine = Engine::Current();
    ReplayRecorder* recorder = engine.recorder();
    if (!recorder) {
        Log::Warning("This session is not recorded: the desktop records with --record FILE");
        return;
    }
    // Comes before Encode so that the stamp is part of the encoded bytes.
    recorder->StampLastFrame();
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // With a four-digit year the name takes 36 characters and the closing null, so it fits.
    char name[64];
    std::strftime(name, sizeof name, "runway-rope-%Y%m%d-%H%M%S.rrreplay", &utc);
    const std::vector<std::uint8_t> bytes = recorder->replay().Encode();
    if (!engine.application().OfferFile(name, bytes)) {
        Log::Warning("This platform cannot hand out a file");
        return;
    }
    Log::Info("The replay of this session is saved as " + std::string(name) + " (" +
              std::to_string(bytes.size()) + " bytes)");
}

}  // namespace rr::game
