#pragma once
#include <memory>

namespace rr {

/// Anything that can be destroyed: its life token expires when it is gone, so every Ref to it
/// reads as empty from then on.
class Object {
public:
    Object() = default;
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<const bool>& LifeToken() const { return _life; }

private:
    std::shared_ptr<const bool> _life = std::make_shared<const bool>(true);
};

}  // namespace rr
