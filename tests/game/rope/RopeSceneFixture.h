#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/rope/SimulatedRope.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameController.h"
#include "game/rope/Anchor.h"
#include "game/rope/Rope.h"
#include "tests/support/GameSceneFixture.h"

namespace rr::test {

/// The real game scene on a fresh record, with a phone-sized screen and a finger that drags
/// the anchor. The scene is loaded; its first frame has not run yet.
class RopeSceneTest : public GameSceneTest {
protected:
    game::Rope& TheRope() { return *Find("Rope").GetComponent<game::Rope>(); }
    game::Anchor& TheAnchor() { return *Find("Anchor").GetComponent<game::Anchor>(); }
    Vec3 AnchorPosition() { return TheAnchor().transform().Position(); }
    Vec3 TargetPosition() { return Find("Anchor Target").transform().Position(); }
    game::GameData& Record() { return Game().GetGameData(); }

    Vec2 ScreenOf(Vec3 world) {
        const Vec3 screen = Camera::Main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    /// Puts the finger down on the anchor.
    void PressAnchor() {
        finger = ScreenOf(AnchorPosition());
        platform.TouchDown(0, finger);
        Frames(1);
    }
    /// Moves the held finger over the board point `world` in `frames` frames.
    void MoveOver(Vec3 world, int frames = 10) {
        const Vec2 to = ScreenOf(world);
        platform.MoveFinger(0, finger, to, frames);
        finger = to;
    }
    void Lift() {
        platform.TouchUp(0, finger);
        Frames(1);
    }
    /// Puts the anchor at rest at `point`, unattached, with the rope lying straight to it, as a
    /// scene puts it at the layout's rest: for cases laid out from another start. Call it before
    /// the scene's first frame, in which the rope takes that straight length as the shortest it
    /// may settle to.
    void RestAnchorAt(Vec3 point) {
        TheAnchor().Rest(point);
        Find("Rope").GetComponent<SimulatedRope>()->Sim().LayStraight(point);
    }

    Vec2 finger{0.0f};

    /// Just below the rope's start, above the upper left pin: where the cases of a rope wound
    /// round the upper pins begin, with a rope short enough for a short maximum.
    static constexpr Vec3 kBelowTheStart{-2.0f, 2.7f, 0.0f};
};

}  // namespace rr::test
