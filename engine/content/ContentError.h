#pragma once
#include <stdexcept>
#include <string>

namespace rr {

/// A content file that cannot be read or breaks its rules; the message names the file and,
/// for a bad value, the field ("progression.json: itemPrices[3]: expected a number").
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace rr
