#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

namespace rr::nrbf::detail {

/// Numbers kept by object id, looked up for every reference. Ids near zero, which are all the
/// platform writes (it counts records from 1 and gives value types the negative of their
/// number), sit in a table; any other id goes to a map, so no id costs more than a map lookup.
class IdTable {
public:
    /// The number kept for the id, or null.
    const std::int32_t* Find(std::int32_t id) const {
        const std::uint64_t slot = Slot(id);
        if (slot < _near.size() && _near[slot] != kNone)
            return &_near[slot];
        auto it = _far.find(id);
        return it == _far.end() ? nullptr : &it->second;
    }

    /// Keeps a number for an id that has none yet; false when it has one.
    bool Insert(std::int32_t id, std::int32_t number) {
        if (Find(id) != nullptr)
            return false;
        const std::uint64_t slot = Slot(id);
        // The table grows with the count, so a far-off id cannot make it large.
        if (slot >= _near.size() && slot < 2 * _count + 64)
            _near.resize(std::max<std::size_t>(slot + 1, 2 * _near.size()), kNone);
        if (slot < _near.size()) {
            _near[slot] = number;
        } else {
            _far.emplace(id, number);
        }
        ++_count;
        return true;
    }

private:
    static constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::min();

    /// 0, 1, -1, 2, -2, ... as 0, 2, 1, 4, 3, ...
    static std::uint64_t Slot(std::int32_t id) {
        const auto wide = static_cast<std::int64_t>(id);
        return wide >= 0 ? static_cast<std::uint64_t>(2 * wide)
                         : static_cast<std::uint64_t>(-2 * wide - 1);
    }

    std::vector<std::int32_t> _near;
    std::map<std::int32_t, std::int32_t> _far;
    std::uint64_t _count = 0;
};

}  // namespace rr::nrbf::detail
