#pragma once

namespace rr {
class Scene;
}

namespace rr::game {

/// Builds the boot scene: a full-screen background, the loading bar with its fill, the
/// "Loading" label, and the LoadingScene component that drives them.
void BuildBootScene(Scene& scene);

}  // namespace rr::game
