#pragma once

namespace rr {
class Scene;
}

namespace rr::game {

/// In development builds, builds the debug tools over everything else: the on-screen console
/// (hidden until a three-finger tap, or the C key, opens it), scrolled by a drag, with its
/// frame meter and its clear and close buttons. Release builds get none of it.
void BuildDebugTools(Scene& scene);

}  // namespace rr::game
