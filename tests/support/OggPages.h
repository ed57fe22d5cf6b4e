#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rr::test {

/// Where one whole Ogg page lies in a file's bytes.
struct OggPage {
    std::size_t start = 0;  ///< its "OggS"
    std::size_t body = 0;   ///< its packet data
    std::size_t end = 0;    ///< one past its last byte
};

/// The whole pages from the file's start, up to the first that is not whole.
inline std::vector<OggPage> OggPagesOf(const std::string& bytes) {
    std::vector<OggPage> pages;
    for (std::size_t page = 0; bytes.size() - page >= 27 && bytes.compare(page, 4, "OggS") == 0;) {
        const std::size_t segments = static_cast<unsigned char>(bytes[page + 26]);
        if (bytes.size() - page - 27 < segments)
            break;
        const std::size_t body = page + 27 + segments;
        std::size_t end = body;
        for (std::size_t i = 0; i < segments; ++i)
            end += static_cast<unsigned char>(bytes[page + 27 + i]);
        if (end > bytes.size())
            break;
        pages.push_back({page, body, end});
        page = end;
    }
    return pages;
}

/// Gives every whole page the checksum of its bytes, as a hostile file would carry: what the
/// page then holds reaches the decoder's own parsing.
inline void RightOggChecksums(std::string& bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                r = r & 0x80000000u ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    for (const OggPage& page : OggPagesOf(bytes)) {
        for (std::size_t i = 22; i < 26; ++i)
            bytes[page.start + i] = 0;
        std::uint32_t crc = 0;
        for (std::size_t i = page.start; i < page.end; ++i)
            crc = (crc << 8) ^ table[((crc >> 24) ^ static_cast<unsigned char>(bytes[i])) & 0xff];
        for (std::size_t i = 0; i < 4; ++i)
            bytes[page.start + 22 + i] = static_cast<char>(crc >> (8 * i));
    }
}

}  // namespace rr::test
