#pragma once
#include <functional>
#include <map>
#include <string>

namespace rr {

class Scene;

/// The scenes the game can load, by build index: each a name and the builder that fills a fresh
/// scene. The engine holds one (`Engine::Current().scenes()`); the world loads from it.
class SceneRegistry {
public:
    using Builder = std::function<void(Scene&)>;

    /// Makes a scene loadable by its build index (a second registration replaces the first).
    void Register(int buildIndex, std::string name, Builder builder);
    bool Has(int buildIndex) const { return _scenes.count(buildIndex) > 0; }
    /// The scene's name ("" for an unknown build index).
    const std::string& Name(int buildIndex) const;
    /// The scene's builder (nullptr for an unknown build index).
    const Builder* Find(int buildIndex) const;

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    std::map<int, Entry> _scenes;
};

}  // namespace rr
