// savefile: reads and writes the game's save files.
//   savefile dump FILE        prints the record in FILE as canonical JSON
//   savefile write JSON OUT   writes the record described by the JSON file to OUT
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "engine/storage/Storage.h"
#include "game/core/GameDataFormat.h"
#include "tools/savefile/GameDataJson.h"

namespace {

int Usage() {
    std::fputs("usage: savefile dump FILE\n       savefile write JSON OUT\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace rr;
    using namespace rr::game;
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (!((command == "dump" && argc == 3) || (command == "write" && argc == 4))) return Usage();
    const std::string input = argv[2];
    try {
        const std::vector<std::uint8_t> bytes = Storage::ReadAll(input);
        if (command == "dump") {
            std::fputs(GameDataJson::ToJson(GameDataFormat::Load(bytes)).c_str(), stdout);
        } else {
            const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            Storage::WriteAtomic(argv[3], GameDataFormat::Save(GameDataJson::FromJson(text)));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "savefile: %s: %s\n", input.c_str(), error.what());
        return 1;
    }
    return 0;
}
