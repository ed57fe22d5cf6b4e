#pragma once

namespace rr {
class Scene;
}

namespace rr::game {

class OnScreenConsole;

/// In development builds, the on-screen console and its toggle, to be made before anything
/// else so that they hear the scene's first messages (the save file's among them); nothing in
/// release builds.
OnScreenConsole* BuildConsole(Scene& scene);
/// The console's panel over everything else, made last: hidden until a three-finger tap (or
/// the C key) opens it, scrolled by a drag, with a frame meter, a debug field for the time
/// scale, and clear and close buttons.
/// Nothing without a console.
void BuildDebugTools(Scene& scene, OnScreenConsole* console);

}  // namespace rr::game
