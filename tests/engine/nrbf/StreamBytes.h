/*
 * Appends the fields of a stream to a byte vector, one call per field, and returns itself so that
 * calls chain in stream order. Nothing is checked, which lets tests stop early or write impossible
 * values.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace rr::test {

/// Hand-made [MS-NRBF] bytes, little-endian, for streams no serializer would write.
class StreamBytes {
public:
    StreamBytes& U8(std::uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    StreamBytes& I32(std::int32_t value) {
        // Shifting the unsigned value keeps negative numbers well defined: -1 becomes four FF
        // bytes.
        for (int i = 0; i < 4; ++i)
            bytes.push_back(
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
        return *this;
    }
    /// A LengthPrefixedString.
    StreamBytes& Str(const std::string& text) {
        auto length = static_cast<std::uint32_t>(text.size());
        // Writes 7 bits at a time, lowest first, with the top bit set while more follow: 200
        // becomes C8 01. The body runs at least once, so an empty text still gets its length byte
        // 0.
        do {
            const auto part = static_cast<std::uint8_t>(length & 0x7F);
            length >>= 7;
            bytes.push_back(length != 0 ? part | 0x80 : part);
        } while (length != 0);
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    /// The serialization header with root 1, version 1.0.
    StreamBytes& Header(std::int32_t root = 1) { return U8(0x00).I32(root).I32(-1).I32(1).I32(0); }
    StreamBytes& End() { return U8(0x0B); }

    std::vector<std::uint8_t> bytes;
};

}  // namespace rr::test
