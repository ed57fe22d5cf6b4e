#pragma once
#include <bit>
#include <cstdint>

#include "engine/nrbf/Graph.h"

// Wire constants that Reader and Writer share; not part of the module's surface.
namespace rr::nrbf::detail {

// Values go between the stream and memory as they are: both are little-endian.
static_assert(std::endian::native == std::endian::little);

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0x00,
    ClassWithId = 0x01,
    SystemClassWithMembers = 0x02,
    ClassWithMembers = 0x03,
    SystemClassWithMembersAndTypes = 0x04,
    ClassWithMembersAndTypes = 0x05,
    BinaryObjectString = 0x06,
    BinaryArray = 0x07,
    MemberPrimitiveTyped = 0x08,
    MemberReference = 0x09,
    ObjectNull = 0x0A,
    MessageEnd = 0x0B,
    BinaryLibrary = 0x0C,
    ObjectNullMultiple256 = 0x0D,
    ObjectNullMultiple = 0x0E,
    ArraySinglePrimitive = 0x0F,
    ArraySingleObject = 0x10,
    ArraySingleString = 0x11,
};

/// BinaryArrayTypeEnum Single: one dimension, lower bound 0.
inline constexpr std::uint8_t kSingleArray = 0;

/// Bytes of a fixed-size primitive; 0 for Char and Decimal, whose size varies, and for values
/// that are not primitive types at all.
inline constexpr int FixedSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Double:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        case PrimitiveType::Char:
        case PrimitiveType::Decimal:
            return 0;
    }
    return 0;
}

/// Bytes of a Char, from the first of its UTF-8 bytes: one UTF-16 unit takes at most three;
/// 0 for a byte that cannot start one.
inline constexpr int CharSize(std::uint8_t lead) {
    if (lead < 0x80)
        return 1;
    if (lead < 0xE0)
        return 2;
    return lead < 0xF0 ? 3 : 0;
}

/// Whether a wire byte names a primitive type that values may have.
inline constexpr bool IsPrimitiveType(std::uint8_t value) {
    return value >= 1 && value <= 16 && value != 4;
}

}  // namespace rr::nrbf::detail
