// libFuzzer target: any bytes given to the save file reader end in a record or an exception,
// never in a crash, a hang or an allocation the input cannot justify.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>

#include "game/core/GameDataFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const rr::game::GameData record = rr::game::GameDataFormat::Load(std::span(data, size));
        // Whatever loads must save and load again to the same record.
        const std::vector<std::uint8_t> saved = rr::game::GameDataFormat::Save(record);
        if (rr::game::GameDataFormat::Save(rr::game::GameDataFormat::Load(saved)) != saved)
            std::abort();
    } catch (const std::exception&) {
    }
    return 0;
}
