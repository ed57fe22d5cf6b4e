#pragma once
#include <cstddef>
#include <string>

namespace rr {
class Engine;
}

namespace rr::autoplay {

/// What the running game holds at one moment: the process's resident memory and the engine's
/// live objects, components, tweens, timers and routines. Two of them an hour apart show a leak.
struct Census {
    /// Resident set size of the process in KiB (0 where the system does not tell).
    long residentKb = 0;
    std::size_t objects = 0;
    std::size_t components = 0;
    std::size_t tweens = 0;
    std::size_t timers = 0;
    std::size_t routines = 0;

    static Census Take(Engine& engine);

    /// "name grew from a to b" for every count of `later` beyond `share` of this one's plus
    /// `slack` (timers and routines: plus two); empty when nothing did. Resident memory is
    /// compared, when `withMemory`, with the same share and a few MiB to spare.
    std::string GrowthTo(const Census& later, double share, std::size_t slack,
                         bool withMemory) const;
    /// One line for a person: "rss 41.2 MiB, 312 objects, ...".
    std::string Describe() const;
};

}  // namespace rr::autoplay
