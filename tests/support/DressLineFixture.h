#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/spline/SplineRider.h"
#include "game/rope/Anchor.h"
#include "game/rope/Dress.h"
#include "game/rope/DressController.h"
#include "game/rope/Rope.h"
#include "tests/support/BoardFixture.h"

namespace rr::test {

/// The real game scene on a record of the test's choosing, with a finger that lays the rope and
/// taps the board, and a count of the dresses made and paid.
class DressLineTest : public BoardTest {
protected:
    game::Anchor& TheAnchor() { return *Find("Anchor").GetComponent<game::Anchor>(); }
    game::Rope& TheRope() { return *Find("Rope").GetComponent<game::Rope>(); }
    game::DressController& Dresses() {
        return *Find("DressController").GetComponent<game::DressController>();
    }
    Vec3 TargetPosition() { return Find("Anchor Target").transform().Position(); }
    Vec3 AnchorPosition() { return TheAnchor().transform().Position(); }

    /// The finger goes down on the anchor.
    void PressAnchor() {
        finger = ScreenOf(AnchorPosition());
        platform.TouchDown(0, finger);
        Play(1);
    }
    /// The held finger moves over each board point in turn, `frames` frames to each.
    void Through(const std::vector<Vec3>& route, int frames = 20) {
        for (const Vec3& point : route) {
            const Vec2 to = ScreenOf(point);
            for (int i = 1; i <= frames; ++i) {
                platform.TouchMove(0, glm::mix(finger, to, static_cast<float>(i) / frames));
                Play(1);
            }
            finger = to;
        }
    }
    void LiftFinger() {
        platform.TouchUp(0, finger);
        Play(1);
    }
    /// Lays the rope from the anchor's place along `route` onto the target and lets it attach.
    void Attach(const std::vector<Vec3>& route = {}) {
        PressAnchor();
        Through(route);
        Through({TargetPosition()});
        LiftFinger();
        for (int i = 0; i < 100 && !TheAnchor().IsAttached(); ++i)
            Play(1);
        ASSERT_TRUE(TheAnchor().IsAttached());
    }
    /// A tap of a second finger on an empty part of the board.
    void TapBoard() {
        const Vec2 point = ScreenOf({0.0f, -2.2f, 0.0f});
        platform.TouchDown(1, point);
        Play(1);
        platform.TouchUp(1, point);
        Play(1);
    }

    /// Runs frames, noting every dress that appears; a dress that has gone has paid.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            std::erase_if(seen, [](const Ref<game::Dress>& dress) { return !dress; });
            for (const Ref<game::Dress>& dress : Dresses().Dresses()) {
                if (std::find(seen.begin(), seen.end(), dress) == seen.end()) {
                    seen.push_back(dress);
                    ++made;
                }
            }
        }
    }
    void PlaySeconds(float seconds) { Play(static_cast<int>(seconds / 0.02f + 0.5f)); }
    /// Dresses made, and paid (made and gone), since the test began playing.
    int Made() const { return made; }
    int Paid() { return made - static_cast<int>(Dresses().Dresses().size()); }
    /// The dresses riding the rope, in the order made.
    std::vector<game::Dress*> Riders() {
        std::vector<game::Dress*> riders;
        for (const Ref<game::Dress>& dress : Dresses().Dresses()) {
            if (!Dresses().IsWaiting(*dress))
                riders.push_back(dress.Get());
        }
        return riders;
    }
    static SplineRider& RiderOf(game::Dress& dress) { return *dress.GetComponent<SplineRider>(); }

    std::vector<Ref<game::Dress>> seen;
    int made = 0;
};

}  // namespace rr::test
