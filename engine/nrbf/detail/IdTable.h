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
        if (slot < near_.size() && near_[slot] != kNone)
            return &near_[slot];
        auto it = far_.find(id);
        return it == far_.end() ? nullptr : &it->second;
    }

    /// Keeps a number for an id that has none yet; false when it has one.
    bool Insert(std::int32_t id, std::int32_t number) {
        if (Find(id) != nullptr)
            return false;
        const std::uint64_t slot = Slot(id);
        // The table grows with the count, so a far-off id cannot make it large.
        if (slot >= near_.size() && slot < 2 * count_ + 64)
            near_.resize(std::max<std::size_t>(slot + 1, 2 * near_.size()), kNone);
        if (slot < near_.size()) {
            near_[slot] = number;
        } else {
            far_.emplace(id, number);
        }
        ++count_;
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

    std::vector<std::int32_t> near_;
    std::map<std::int32_t, std::int32_t> far_;
    std::uint64_t count_ = 0;
};

}  // namespace rr::nrbf::detail
