#pragma once
#include <map>
#include <string>

#include "engine/scene/Template.h"

namespace rr {

/// The stored object layouts of the game, by name. The engine holds them
/// (`Engine::Current().templates()`); the world instantiates one (World::Instantiate).
class Templates {
public:
    /// Stores a template under its name (a second one of a name replaces the first).
    void Register(Template t);
    /// The template with this name (nullptr when none).
    const Template* Find(const std::string& name) const;

private:
    std::map<std::string, Template> _templates;
};

}  // namespace rr
