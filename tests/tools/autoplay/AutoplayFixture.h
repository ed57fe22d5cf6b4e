#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/log/Log.h"
#include "engine/storage/Storage.h"
#include "game/core/GameData.h"
#include "game/core/GameDataFormat.h"
#include "game/core/SaveLoadController.h"
#include "tests/support/TempDir.h"
#include "tools/autoplay/Autoplay.h"

namespace rr::autoplay::test {

/// The bot on the real game scene, over a save folder of the test's own, from a record the test
/// writes first (a fresh record when it writes none).
class AutoplayTest : public ::testing::Test {
protected:
    AutoplayTest() { Log::SetEcho(false); }
    ~AutoplayTest() override { Log::SetEcho(true); }

    /// A record with money to spend and, optionally, items standing on the board's slots.
    static game::GameData Record(int money) {
        game::GameData record;
        record.money = money;
        record.HasTutorialShown = true;
        return record;
    }

    /// Saves `record` as the player's file and starts the bot on it.
    Autoplay& Start(const std::optional<game::GameData>& record, std::uint64_t seed = 1) {
        if (record)
            Storage::WriteAtomic(dir / game::SaveLoadController::saveFileName,
                                 game::GameDataFormat::Save(*record));
        Autoplay::Def def;
        def.seed = seed;
        def.dataFolder = dir.Path().string();
        autoplay = std::make_unique<Autoplay>(def);
        return *autoplay;
    }

    rr::test::TempDir dir;
    std::unique_ptr<Autoplay> autoplay;
};

}  // namespace rr::autoplay::test
