/*
 * Runs fade, colour and anchored-move tweens on an image, a rect and a text in a bare engine and
 * checks the values reached after 0.5 s and 1 s. Time passes only when `play` ticks the engine.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/WorldText.h"

namespace rr {
namespace {

constexpr float kFrame = 0.02f;

TEST(UITweens, FadeColourAndAnchoredPositionDriveTheirProperty) {
    Engine engine;
    Scene& scene = engine.world().CreateScene("Tweens");
    const auto play = [&](float seconds) {
        // Rounds to the nearest frame count: 0.5 s at 0.02 s a frame is 25 ticks.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            engine.Tick(kFrame);
    };
    GameObject& ui = scene.CreateObject("ui");
    Image& image = ui.AddComponent<Image>();
    RectTransform& rect = ui.AddComponent<RectTransform>();
    rect.SetAnchoredPosition({5, 0});
    WorldText& label = scene.CreateObject("label").AddComponent<WorldText>();
    Tweens::Fade(image, 0.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::Fade(label, 0.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Tweens::AnchorMoveY(rect, 40.0f, 1.0f).SetEase(Ease::Linear);
    play(0.5f);
    EXPECT_NEAR(image.color.a, 0.5f, 1e-4f);
    EXPECT_EQ(label.color.a, 1.0f);
    EXPECT_NEAR(rect.AnchoredPosition().y, 20.0f, 1e-3f);
    EXPECT_NEAR(rect.AnchoredPosition().x, 5.0f, 1e-4f);
    // The fade is still running towards 0; the final alpha of 1 shows that the colour tween has
    // the last word.
    Tweens::Color(image, {1, 0, 0, 1}, 0.5f);
    play(0.5f);
    EXPECT_EQ(image.color, Color(1, 0, 0, 1));
    EXPECT_NEAR(label.color.a, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace rr
