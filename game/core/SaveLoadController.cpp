/*
 * Keeps the player record in one file and guards that file against being lost. LoadData comes
 * first: it reads the file and notes its stamp and digest, or decides that the file must be moved
 * aside or left alone. SaveData, HasChanged and RemoveGameData then act on those notes, and a
 * successful save or delete brings them up to date. The shared state is static and keyed by full
 * path, so a changed saveFileName starts with notes of its own. File system errors met while
 * reading, writing, moving or deleting end here as log lines, some of them with a notice to the
 * player.
 */
#include "game/core/SaveLoadController.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <string_view>
#include <system_error>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/app/ReplayRecorder.h"
#include "engine/log/Log.h"
#include "engine/storage/Storage.h"
#include "game/core/GameDataFormat.h"

namespace rr::game {
namespace {

/// "damaged-20261101-153000": what the kept file is and when it was found so, in UTC.
/// From the calendar of <chrono>: the C library's time formatting comes to the page as a script
/// of several kilobytes.
std::string AsideSuffix(const char* what) {
    using namespace std::chrono;
    // The clock is read once and both parts come from that reading, so the date and the time
    // cannot fall on different sides of midnight.
    const auto now = floor<seconds>(system_clock::now());
    const auto today = floor<days>(now);
    const year_month_day date{today};
    const hh_mm_ss time{now - today};
    char text[32];
    std::snprintf(text, sizeof text, "-%04d%02u%02u-%02d%02d%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return what + std::string(text);
}

// std::hash promises equal results only within one run of the program, so a digest may be compared
// in memory but must not be stored in a file.
std::size_t Digest(const std::vector<std::uint8_t>& bytes) {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

/// Why a save failed, in a player's words.
std::string FailureNotice(const std::exception& error) {
    // An error that carries no system code leaves 0, which matches none of the cases below and
    // gives the general "right now" wording.
    const auto* system = dynamic_cast<const std::system_error*>(&error);
    const int code = system ? system->code().value() : 0;
    std::string why = " right now";
    if (code == ENOSPC || code == EDQUOT || code == EFBIG)
        why = ": the disk is full";
    else if (code == EACCES || code == EPERM || code == EROFS)
        why = ": no permission to write it";
    return "Your progress can't be saved" + why + ". The game keeps trying.";
}

}  // namespace

std::string SaveLoadController::saveFileName = "TolvikGames.tolvik";
std::set<std::string> SaveLoadController::_leftAlone;
std::map<std::string, std::optional<Storage::FileStamp>> SaveLoadController::_seen;
std::map<std::string, std::size_t> SaveLoadController::_digests;
std::set<std::string> SaveLoadController::_failing;
std::string SaveLoadController::_notice;

std::string SaveLoadController::SavePath() {
    return Engine::Current().application().PersistentDataPath() + "/" + saveFileName;
}

// The refusals come before anything touches the disk, and they return without marking the save as
// failing. After that, a foreign file is moved aside before the write, since the write would
// replace it.
void SaveLoadController::SaveData(const GameData* gameData) {
    if (gameData == nullptr) {
        Log::Error("There is no Game Data to save!");
        return;
    }
    const std::string path = SavePath();
    if (!Engine::Current().application().SavingAllowed()) {
        Log::Warning("The game is not saved: another copy of the game owns " + path);
        return;
    }
    if (_leftAlone.count(path) != 0) {
        Log::Warning("The game is not saved: " + path +
                     " could not be read at start and is left as it is");
        return;
    }
    // What another program put in place since this run's last look is kept, not saved over.
    const auto seen = _seen.find(path);
    const std::optional<Storage::FileStamp> now = Storage::StampOf(path);
    // True when a file is there now and its stamp is not the one noted. A file that appeared after
    // LoadData found none counts too, because an empty stamp differs from any real one. A file
    // that has gone does not count: there is nothing to keep, and the save is simply written
    // again.
    const bool replaced = seen != _seen.end() && now && now != seen->second;
    if (replaced && !KeepReplaced(path)) {
        // KeepReplaced has already told the player. The noted stamp stays as it was, so the next
        // save finds the same foreign file and tries again to move it.
        _failing.insert(path);
        return;
    }
    // Replacing instead of deleting first: a crash mid-save keeps the previous save. A save
    // that cannot be written (a full disk, a missing folder) keeps it too, and says so.
    const std::vector<std::uint8_t> bytes = GameDataFormat::Save(*gameData);
    try {
        Storage::MakeFolders(Engine::Current().application().PersistentDataPath());
        _seen[path] = Storage::WriteAtomic(path, bytes);
    } catch (const Storage::FolderNotFlushedError& error) {
        // The new file is in place, but the throw skipped the assignment above. Without a fresh
        // stamp the next save would take this run's own file for a foreign one and move it aside.
        // Control then goes on to the success steps below.
        _seen[path] = Storage::StampOf(path);
        Log::Warning("The game is saved, but a power cut soon after could undo it: " +
                     Log::Describe(error));
    } catch (const std::exception& error) {
        _failing.insert(path);
        Log::Error("The game could not be saved: " + Log::Describe(error));
        Notify(FailureNotice(error));
        return;
    }
    // Reached only once the file is written, so after a failed save HasChanged still compares with
    // the older contents.
    _digests[path] = Digest(bytes);
    if (_failing.erase(path) != 0)
        Log::Info("The game is saved again");
    // The empty text clears an earlier failure notice. The notice about a replaced save lasts
    // until the next successful save or the next load.
    Notify(replaced ? "Another program changed your save: its copy is kept and yours is saved."
                    : "");
}

// Compares the bytes a save would write now with those last read or written. Without a digest, as
// after a delete or a load that gave no record, it answers true. A file whose bytes differ from
// what Save would produce also counts as changed, even if the record is the same.
bool SaveLoadController::HasChanged(const GameData& gameData) {
    const auto digest = _digests.find(SavePath());
    return digest == _digests.end() || digest->second != Digest(GameDataFormat::Save(gameData));
}

bool SaveLoadController::IsFailing() {
    return _failing.count(SavePath()) != 0;
}

// On success the path is free for the caller to write to. On failure the caller must not write, or
// the foreign file would be lost.
bool SaveLoadController::KeepReplaced(const std::string& path) {
    std::string aside;
    try {
        aside = Storage::MoveAside(path, AsideSuffix("replaced"));
    } catch (const std::exception& error) {
        Log::Error("The save file " + path +
                   " was replaced by another program and could not be moved aside (" +
                   Log::Describe(error) + "): the game is not saved over it");
        Notify("Another program changed your save; it can't be kept, so yours isn't saved.");
        return false;
    }
    Log::Warning("The save file " + path +
                 " was replaced by another program while the game "
                 "ran: that file is kept as " +
                 aside + " and the game saves its own progress");
    return true;
}

void SaveLoadController::Notify(const std::string& notice) {
    Application& application = Engine::Current().application();
    // The platform may have a notice of its own; only this class's own is replaced.
    if (application.StorageNotice().empty() || application.StorageNotice() == _notice)
        application.SetStorageNotice(notice);
    // Remembered even when another notice kept this one from being shown; that other notice still
    // does not match it, so it stays until its owner clears it.
    _notice = notice;
}

std::optional<GameData> SaveLoadController::LoadData() {
    const std::string path = SavePath();
    // Each load decides afresh whether the file must be left alone: one that reads again, or
    // has gone, may be saved over.
    _leftAlone.erase(path);
    Notify("");
    // Set before the early returns below, so each of them leaves "no file" as the last look. That
    // also fits a damaged file once it has been moved aside.
    _seen[path] = std::nullopt;
    _digests.erase(path);
    // A folder is not entered in _leftAlone, so saves are not turned away on that ground once it
    // has been moved.
    if (Storage::IsFolder(path)) {
        Log::Error("The save file " + path +
                   " is a folder, not a file: a new game starts, and it cannot be saved until "
                   "the folder is moved away");
        return std::nullopt;
    }
    ReplayRecorder* const recorder = Engine::Current().recorder();
    if (!Storage::Exists(path)) {
        Log::Info("There is no saved file");
        if (recorder)
            recorder->NoteSaveFile(std::nullopt);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    Storage::FileStamp stamp;
    try {
        // A file over the size limit is treated as damaged and moved aside. Other read errors say
        // nothing about the contents, which may be whole, so that file stays where it is.
        bytes = Storage::ReadAll(path, GameDataFormat::kMaxFileSize, &stamp);
    } catch (const Storage::TooLargeError& error) {
        KeepDamaged(path, error.what());
        return std::nullopt;
    } catch (const std::exception& error) {
        LeaveAlone(path, "could not be read (" + Log::Describe(error) + ")");
        return std::nullopt;
    }
    // A replay starts from the record as the game read it.
    if (recorder)
        recorder->NoteSaveFile(bytes);
    // The recorder was given the bytes before this step, so a file that fails to parse is noted as
    // well.
    try {
        GameData record = GameDataFormat::Load(bytes);
        // Stored only after parsing succeeds, from the same read that gave the bytes, so the next
        // save can tell whether the file has been changed since.
        _seen[path] = stamp;
        _digests[path] = Digest(bytes);
        return record;
    } catch (const std::exception& error) {
        KeepDamaged(path, Log::Describe(error));
        return std::nullopt;
    }
}

void SaveLoadController::RemoveGameData() {
    const std::string path = SavePath();
    if (!Storage::Exists(path)) {
        Log::Info("there is no gamedata.");
        return;
    }
    if (_leftAlone.count(path) != 0) {
        Log::Warning("The save file " + path +
                     " is not deleted: it could not be read at start and is left as it is");
        return;
    }
    if (!Engine::Current().application().SavingAllowed()) {
        Log::Warning("The save file " + path + " is not deleted: another copy of the game owns it");
        return;
    }
    try {
        Storage::Delete(path);
    } catch (const std::exception& error) {
        Log::Error("The save file could not be deleted: " + Log::Describe(error));
        return;
    }
    // A file that turns up here later counts as foreign, and with the digest gone HasChanged
    // reports the next record as unsaved.
    _seen[path] = std::nullopt;
    _digests.erase(path);
    Log::Info("Save Data Deleted.");
}

// Once the file is moved, this run can save its new game under the usual name. If the move fails,
// the file is still in the way, so LeaveAlone blocks both saving and deleting.
void SaveLoadController::KeepDamaged(const std::string& path, const std::string& reason) {
    std::string aside;
    try {
        aside = Storage::MoveAside(path, AsideSuffix("damaged"));
    } catch (const std::exception& error) {
        LeaveAlone(path, "is damaged (" + reason + ") and could not be moved aside (" +
                             Log::Describe(error) + ")");
        return;
    }
    Log::Write(LogType::Exception, "The save file " + path + " is damaged (" + reason +
                                       "): it is kept as " + aside + " and a new game starts");
}

// SaveData returns before it reaches Notify for such a path, so this notice is not cleared by
// later saves; the next LoadData lifts both the block and the notice.
void SaveLoadController::LeaveAlone(const std::string& path, const std::string& problem) {
    _leftAlone.insert(path);
    Notify("Your save can't be read, so it's left alone: progress here won't be saved.");
    Log::Write(LogType::Exception, "The save file " + path + " " + problem +
                                       ": a new game starts, and the file is left as it is, "
                                       "not saved over");
}

}  // namespace rr::game
