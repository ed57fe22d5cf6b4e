#pragma once
#include <cstdint>
#include <vector>

#include "engine/nrbf/Graph.h"

namespace rr::nrbf {

/// Writes a graph as one [MS-NRBF] message the way the platform's binary formatter does:
/// ids from one counter shared with libraries, in the order objects are first met; the root
/// first and referenced objects after it in first-referenced order; strings inline where first
/// met and referenced after; value types inline with negative ids; later instances of a class
/// as ClassWithId; runs of null array slots as null-run records. The graph's own ids only link
/// its objects. Throws std::invalid_argument for a graph that cannot be written (a dangling
/// reference, a primitive that does not match its declared type, a string that is not UTF-8).
std::vector<std::uint8_t> Write(const Graph& graph);

}  // namespace rr::nrbf
