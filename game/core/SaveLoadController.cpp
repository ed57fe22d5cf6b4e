#include "game/core/SaveLoadController.h"

#include <exception>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/Storage.h"
#include "game/core/GameDataFormat.h"

namespace rr::game {

std::string SaveLoadController::saveFileName = "TolvikGames.tolvik";

std::string SaveLoadController::SavePath() {
    return Engine::Current().application().PersistentDataPath() + "/" + saveFileName;
}

void SaveLoadController::SaveData(const GameData* gameData) {
    if (gameData == nullptr) {
        Log::Error("There is no Game Data to save!");
        return;
    }
    // Replacing instead of deleting first: a crash mid-save keeps the previous save. A save
    // that cannot be written (a full disk, a missing folder) keeps it too, and says so.
    try {
        Storage::WriteAtomic(SavePath(), GameDataFormat::Save(*gameData));
    } catch (const std::exception& error) {
        Log::Error("The game could not be saved: " + Log::Describe(error));
    }
}

std::optional<GameData> SaveLoadController::LoadData() {
    const std::string path = SavePath();
    if (!Storage::Exists(path)) {
        Log::Info("There is no saved file");
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes = Storage::ReadAll(path);
    try {
        return GameDataFormat::Load(bytes);
    } catch (const std::exception& error) {
        Log::Exception(error);
        return std::nullopt;
    }
}

void SaveLoadController::RemoveGameData() {
    const std::string path = SavePath();
    if (!Storage::Exists(path)) {
        Log::Info("there is no gamedata.");
        return;
    }
    Storage::Delete(path);
    Log::Info("Save Data Deleted.");
}

}  // namespace rr::game
