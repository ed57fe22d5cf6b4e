#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

namespace rr::nrbf::detail {

/// Whether the eight bytes at text are all ASCII.
inline bool IsAsciiWord(const char* text) {
    std::uint64_t word;
    std::memcpy(&word, text, sizeof word);
    return (word & 0x8080808080808080u) == 0;
}

/// Whether text is well-formed UTF-8: no stray or missing continuation bytes, no overlong
/// forms, no surrogates, nothing above U+10FFFF. The format's strings are UTF-8 by definition.
inline bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // Names and type names are ASCII: such runs go eight bytes at a time.
        while (i + 8 <= text.size() && IsAsciiWord(text.data() + i))
            i += 8;
        if (i == text.size())
            break;
        const auto lead = static_cast<std::uint8_t>(text[i]);
        std::size_t extra;
        std::uint32_t code;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            code = lead & 0x07u;
        } else {
            return false;
        }
        if (text.size() - i <= extra)
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        const bool overlong = (extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000);
        if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace rr::nrbf::detail
