// libFuzzer target: any bytes given as a sound end in a clip, silent or not, or a refusal with
// a message, never in a crash, a hang or an allocation the input cannot justify. The first
// byte chooses whether the Ogg pages' checksums are made right first: a hostile file carries
// right ones, so the mutations then reach the Vorbis decoder's own parsing of its packets.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/content/ContentError.h"
#include "engine/log/Log.h"
#include "tests/support/OggPages.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rr::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1)
        rr::test::RightOggChecksums(bytes);
    try {
        const auto clip = rr::AudioClip::FromBytes("fuzz.ogg", std::move(bytes));
        const auto& samples = clip->Samples();
        // What decodes holds whole frames and no more than the pages said.
        if (samples.size() % static_cast<std::size_t>(clip->Channels()) != 0 ||
            samples.size() / static_cast<std::size_t>(clip->Channels()) >
                static_cast<std::size_t>(clip->Length() * clip->SampleRate() + 1.0))
            __builtin_trap();
    } catch (const rr::ContentError&) {
    }
    return 0;
}
