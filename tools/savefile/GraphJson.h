#pragma once
#include <string>
#include <string_view>

#include "engine/nrbf/Graph.h"

// Any object graph as JSON, record by record, for looking into a save file that holds no
// record: what it holds up to where it breaks.
namespace rr::game::GraphJson {

/// {"break": what broke, "root": id, "objects": [...]}, each object in the order read:
/// {"id", "class", "library", "members": {name: value}}, {"id", "string"} or {"id", "array"
/// (the element type), "length", "slots": {index: value}}. A value is an integer, true or
/// false, a float as "0x<bits> (<decimal>)", {"ref": id}, or null; other primitives show
/// their type and bits.
std::string ToJson(const nrbf::Graph& graph, std::string_view broke);

}  // namespace rr::game::GraphJson
