#pragma once
#include <string>
#include <string_view>

namespace rr::game {

/// The class name of T without its namespaces ("GameController"). Read from the compiler's own
/// name of this function: a run-time demangler would be a large part of the web build.
template <typename T>
std::string SimpleTypeName() {
    // "... SimpleTypeName() [T = rr::game::GameController]" (clang) or
    // "... [with T = rr::game::GameController; std::string = ...]" (gcc)
    std::string_view name = __PRETTY_FUNCTION__;
    name.remove_prefix(name.find("T = ") + 4);
    name = name.substr(0, name.find_first_of(";]"));
    const auto colon = name.rfind("::");
    return std::string(colon == std::string_view::npos ? name : name.substr(colon + 2));
}

}  // namespace rr::game
