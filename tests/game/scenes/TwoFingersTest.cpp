#include <gtest/gtest.h>

#include "game/board/Item.h"
#include "tests/support/DressLineFixture.h"

namespace rr::game {
namespace {

// Two thumbs on the real scene: whatever the other one does, the object a finger pressed follows
// that finger from its press to its release.
class TwoFingersTest : public test::DressLineTest {
protected:
    static constexpr int kThumb = 5;

    static float Off(Vec3 a, Vec3 b) { return glm::distance(Vec2(a.x, a.y), Vec2(b.x, b.y)); }
};

TEST_F(TwoFingersTest, TheAnchorFollowsItsFingerWhileTheOtherThumbRestsOnAButton) {
    Start(RecordWith({}, 5));
    platform.TouchDown(kThumb, ScreenXY(BuyButton().gameObject()));
    Play(1);
    PressAnchor();
    const Vec3 point{0.5f, 1.0f, 0.0f};
    Through({point});
    EXPECT_LT(Off(AnchorPosition(), point), 0.01f);
    LiftFinger();
}

TEST_F(TwoFingersTest, AnItemGrabbedAsTheOtherThumbLiftsStaysUnderItsFinger) {
    Start(RecordWith({ItemData(ItemType::Adder, 1, SlotPosition(6))}));
    const Vec2 thumb = ScreenOf(SlotPosition(12));
    platform.TouchDown(kThumb, thumb);
    Play(1);
    // The thumb lifts in the frame the finger comes down on the item.
    Item& item = *ItemIn(6);
    platform.TouchUp(kThumb, thumb);
    finger = ScreenOf(item.Position());
    platform.TouchDown(0, finger);
    Play(1);
    ASSERT_TRUE(item.IsDragging());
    const Vec3 point{0.5f, 0.0f, 0.0f};
    Through({point}, 10);
    EXPECT_LT(Off(item.Position(), point), 0.01f);
    LiftFinger();
}

}  // namespace
}  // namespace rr::game
