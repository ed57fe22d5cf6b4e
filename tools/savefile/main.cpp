// savefile: reads and writes the game's save files.
//   savefile dump FILE        prints the record in FILE as canonical JSON; for a file that
//                             holds no record, says why and prints what it holds up to there
//   savefile write JSON OUT   writes the record described by the JSON file to OUT; refuses,
//                             saying why, a record that the game would not read
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/args/ArgumentParser.h"
#include "engine/nrbf/Reader.h"
#include "engine/storage/Storage.h"
#include "game/core/GameDataFormat.h"
#include "tools/savefile/GameDataJson.h"
#include "tools/savefile/GraphJson.h"

namespace {

using namespace rr;
using namespace rr::game;

// The JSON of a record is larger than its save file, by ten times at most.
constexpr std::size_t kMaxJsonSize = 10 * GameDataFormat::kMaxFileSize;

int Usage() {
    std::fputs("usage: savefile dump FILE\n       savefile write JSON OUT\n", stderr);
    return 2;
}

int Fail(const std::string& file, const std::exception& error) {
    std::fprintf(stderr, "savefile: %s: %s\n", file.c_str(), error.what());
    return 1;
}

int Dump(const std::string& file) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = Storage::ReadAll(file, GameDataFormat::kMaxFileSize);
    } catch (const std::exception& error) {
        return Fail(file, error);
    }
    try {
        std::fputs(GameDataJson::ToJson(GameDataFormat::Load(bytes)).c_str(), stdout);
        return 0;
    } catch (const std::exception& error) {
        Fail(file, error);
    }
    const nrbf::Prefix prefix = nrbf::ReadUntilBreak(bytes);
    std::fputs(GraphJson::ToJson(prefix.graph, prefix.error).c_str(), stdout);
    return 1;
}

int Write(const std::string& json, const std::string& out) {
    std::vector<std::uint8_t> bytes;
    GameData record;
    try {
        const std::vector<std::uint8_t> text = Storage::ReadAll(json, kMaxJsonSize);
        record = GameDataJson::FromJson(
            std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
        bytes = GameDataFormat::Save(record);
        // Only what the game itself would read back is written.
        if (bytes.size() > GameDataFormat::kMaxFileSize) {
            throw std::runtime_error(
                "the record takes " + std::to_string(bytes.size()) + " bytes, more than the " +
                std::to_string(GameDataFormat::kMaxFileSize) + " bytes the game reads");
        }
        GameDataFormat::Load(bytes);
    } catch (const std::exception& error) {
        return Fail(json, error);
    }
    try {
        Storage::WriteAtomic(out, bytes);
    } catch (const Storage::FolderNotFlushedError& error) {
        std::fprintf(stderr, "savefile: warning: %s: %s\n", out.c_str(), error.what());
    } catch (const std::exception& error) {
        return Fail(out, error);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> words;
    ArgumentParser parser;
    parser.Operands(3, [&words](std::string_view word) { words.emplace_back(word); });
    if (!parser.Parse(argc, argv).empty() || words.empty())
        return Usage();
    if (words[0] == "dump" && words.size() == 2)
        return Dump(words[1]);
    if (words[0] == "write" && words.size() == 3)
        return Write(words[1], words[2]);
    return Usage();
}
