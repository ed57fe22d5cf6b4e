#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/nrbf/Graph.h"

namespace rr::nrbf {

/// A stream that is not a well-formed [MS-NRBF] message, with the offset where it went wrong.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads one whole [MS-NRBF] message: header, records, message end and nothing after it.
/// Strict and bounded: any malformed input throws FormatError; nothing is allocated that the
/// remaining bytes could not hold, and nesting deeper than kMaxDepth is refused. Every
/// reference in the result resolves to an object of the graph, and so does the root.
Graph Read(std::span<const std::uint8_t> bytes);

/// What a stream holds up to where it breaks, for looking into a damaged file: every object
/// read whole before the break (references may point past it), and what broke, empty for a
/// stream that Read takes.
struct Prefix {
    Graph graph;
    std::string error;
};
Prefix ReadUntilBreak(std::span<const std::uint8_t> bytes);

/// How deeply records may nest inside one another (inline structs, enums, arrays).
inline constexpr int kMaxDepth = 64;

}  // namespace rr::nrbf
