// libFuzzer target: any bytes given as the game's font file end in a font whose every picture
// lies inside its atlas, or in a refusal with a reason, never in a crash, a hang or an
// allocation the input cannot justify.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/content/ContentError.h"
#include "engine/render/BakedFont.h"
#include "engine/render/Font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const rr::BakedFont baked =
            rr::BakedFont::Read(std::string_view(reinterpret_cast<const char*>(data), size));
        const rr::Font font(baked);
        // Read every texel of every picture, as the GPU would sample them.
        const int atlas = font.AtlasSize();
        unsigned sum = 0;
        for (char c = ' '; c <= '~'; ++c) {
            const rr::Glyph& glyph = font.Find(c);
            const int x0 = static_cast<int>(glyph.uvMin.x * static_cast<float>(atlas));
            const int y0 = static_cast<int>(glyph.uvMin.y * static_cast<float>(atlas));
            const int x1 = static_cast<int>(glyph.uvMax.x * static_cast<float>(atlas));
            const int y1 = static_cast<int>(glyph.uvMax.y * static_cast<float>(atlas));
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    sum += font.Atlas().at(static_cast<std::size_t>(y * atlas + x));
            if (!std::isfinite(font.Kerning(c, 'A')) || !std::isfinite(glyph.advance))
                __builtin_trap();
        }
        if (font.Atlas().size() !=
            static_cast<std::size_t>(atlas) * static_cast<std::size_t>(atlas))
            __builtin_trap();
        asm volatile("" : : "r"(sum));  // the reads are the point
    } catch (const rr::ContentError&) {
    }
    return 0;
}
