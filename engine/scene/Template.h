#pragma once
#include <functional>
#include <string>

namespace rr {

class GameObject;

/// A stored object layout: a builder that fills a fresh root object (adds components, sets
/// their fields, creates children). Instantiating it runs the builder under the given parent,
/// at the given position and rotation.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace rr
