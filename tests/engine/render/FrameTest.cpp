/*
 * Builds small scenes in a real engine, ticks it and checks the draw list that a windowless
 * renderer gathered. The fixture owns the engine, a 400 x 800 screen, the loaded font and a camera
 * at z = -10, so a larger z means farther away. Tests add objects first and then call Frame(),
 * which runs one tick of 0.02 seconds and hands back the list of that tick. Meshes, shadows,
 * canvas quads and world labels land in separate parts of the list. Quads are stored as four
 * vertices each, so vertex 4 begins the second quad.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"

namespace rr {
namespace {

// A world drawn by the null backend, which keeps each frame's draw list.
class FrameTest : public ::testing::Test {
protected:
    FrameTest() : scene(engine.world().CreateScene("Frame")) {
        engine.screen().SetSize(400, 800);
        engine.SetRenderer(std::make_unique<NullRenderer>(NullRenderer::Mode::Gather));
        engine.renderer().SetFontFile("fonts/Quicksand-Bold.font");
        GameObject& eye = scene.CreateObject("camera");
        eye.transform().SetPosition({0.0f, 0.0f, -10.0f});
        eye.AddComponent<Camera>();
    }

    // The reference lets a test change the renderer further before the frame is drawn. The alpha
    // decides where the mesh ends up: 1 puts it among the opaque batches, 0.5 among the
    // transparent draws, and 0 leaves it out.
    MeshRenderer& Renderer(Vec3 at, Mesh mesh = MeshShape::Cube, float alpha = 1.0f) {
        GameObject& object = scene.CreateObject("mesh");
        object.transform().SetPosition(at);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = std::move(mesh);
        renderer.material.color.a = alpha;
        return renderer;
    }

    // Each call moves time on by 0.02 seconds, so calling it twice is not the same as reading the
    // frame twice. To look again without a tick, read LastFrame() directly.
    const DrawList& Frame() {
        engine.Tick(0.02f);
        return engine.renderer().LastFrame();
    }

    // The engine has to be declared before the scene: members are initialized in declaration
    // order, and the scene reference comes from engine.world().
    Engine engine;
    Scene& scene;
};

TEST_F(FrameTest, OpaqueCopiesOfAMeshShareOneDrawAndWhatIsHiddenIsLeftOut) {
    for (int i = 0; i < 5; ++i)
        Renderer({static_cast<float>(i), 0.0f, 0.0f});
    Renderer({0.0f, 1.0f, 0.0f}, MeshShape::Sphere);
    // Four renderers follow that must not be drawn, each for its own reason: an inactive object, a
    // disabled component, a model name without a mesh, and an alpha of 0. Three of them are cubes,
    // so one slipping through would raise the first batch from 5 instances to 6.
    Renderer({0.0f, 2.0f, 0.0f}).gameObject().SetActive(false);
    Renderer({0.0f, 3.0f, 0.0f}).SetEnabled(false);
    Renderer({0.0f, 4.0f, 0.0f}, Mesh::Model("nobody registered this"));
    Renderer({0.0f, 5.0f, 0.0f}, MeshShape::Cube, 0.0f);

    const DrawList& frame = Frame();
    ASSERT_TRUE(frame.hasCamera);
    ASSERT_EQ(frame.opaque.size(), 2u);
    EXPECT_EQ(frame.opaque[0].instances.size(), 5u);
    EXPECT_EQ(frame.opaque[1].instances.size(), 1u);
    EXPECT_TRUE(frame.transparent.empty());
    EXPECT_EQ(frame.DrawCalls(), 3);  // the background and two batches
    // Column 3 of a model matrix holds the translation. Instance 3 is the cube made with i = 3, so
    // the batch also keeps the order of creation.
    EXPECT_EQ(frame.opaque[0].instances[3].model[3], Vec4(3.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(FrameTest, SeeThroughCopiesAreDrawnFarthestFirstInRunsOfOneMesh) {
    // Seen from the camera at z = -10, the depths are 11, 15, 8 and 13 in order of creation, so
    // the draw order cannot come out right without sorting.
    Renderer({0.0f, 0.0f, 1.0f}, MeshShape::Cube, 0.5f);
    Renderer({0.0f, 0.0f, 5.0f}, MeshShape::Cube, 0.5f);
    Renderer({0.0f, 0.0f, -2.0f}, MeshShape::Sphere, 0.5f);
    Renderer({0.0f, 0.0f, 3.0f}, Mesh::Model("ring"), 0.5f);
    // The name gets its mesh after the renderer that uses it was made, so it must be resolved when
    // the frame is drawn.
    engine.renderer().meshes().Register("ring", Shapes::Ring(0.2f, 0.3f));

    const DrawList& frame = Frame();
    ASSERT_EQ(frame.transparent.size(), 4u);
    EXPECT_EQ(frame.transparent[0].instance.model[3].z, 5.0f);
    EXPECT_EQ(frame.transparent[1].instance.model[3].z, 3.0f);
    EXPECT_EQ(frame.transparent[2].instance.model[3].z, 1.0f);
    EXPECT_EQ(frame.transparent[3].instance.model[3].z, -2.0f);
    // The ring at depth 13 lies between the cubes at 15 and 11. Drawing both cubes together would
    // break the order, so they take a draw each: 1 + 4 = 5.
    EXPECT_EQ(frame.DrawCalls(), 5);  // background, cube, ring, cube, sphere
}

TEST_F(FrameTest, BlobShadowsFallOnTheShadowPlaneAlongTheLightAndGrowWithTheObject) {
    MeshRenderer& near = Renderer({0.0f, 0.0f, -1.0f});
    near.shadowRadius = 0.5f;
    MeshRenderer& big = Renderer({3.0f, 0.0f, -1.0f});
    big.shadowRadius = 0.5f;
    // The shadow radius stays 0.5 while the scale doubles, so any difference in shadow size comes
    // from the scale.
    big.transform().SetLocalScale(Vec3(2.0f));

    const DrawList& frame = Frame();
    // Two shadows of four vertices each, in order of creation: 0 to 3 for the first object, 4 to 7
    // for the big one.
    ASSERT_EQ(frame.shadows.size(), 8u);
    const float plane = frame.lighting.shadowPlaneZ;
    for (const QuadVertex& v : frame.shadows)
        EXPECT_LT(v.position.z, plane);
    // Averages a quad's four corners, which gives its middle whatever order the corners are in.
    const auto centre = [&](int quad) {
        Vec3 sum(0.0f);
        for (int i = 0; i < 4; ++i)
            sum += frame.shadows[static_cast<size_t>(quad * 4 + i)].position;
        return sum / 4.0f;
    };
    // The key light comes from the upper left: shadows shift right and down.
    EXPECT_GT(centre(0).x, 0.0f);
    EXPECT_LT(centre(0).y, 0.0f);
    EXPECT_NEAR(frame.shadows[4].shape.y, 2.0f * frame.shadows[0].shape.y, 1e-5f);
}

TEST_F(FrameTest, TheCanvasIsDrawnInScreenPixelsWithFillsTextAndScaling) {
    GameObject& root = scene.CreateObject("canvas");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetReferenceResolution({200.0f, 400.0f});  // the screen is twice that
    GameObject& bar = scene.CreateObject("bar", &root);
    auto& rect = bar.AddComponent<RectTransform>();
    rect.SetAnchor(Vec2(0.5f));
    // The canvas scale is 400 / 200 = 2, so this becomes 200 x 40 pixels around (200, 400): x from
    // 100 to 300, y from 380 to 420.
    rect.SetSizeDelta({100.0f, 20.0f});
    rect.SetAnchoredPosition(Vec2(0.0f));
    auto& fill = bar.AddComponent<Image>();
    fill.sprite = "rounded";
    fill.SetFillAmount(0.25f);
    auto& label = bar.AddComponent<Text>();
    // The tags colour the text but draw nothing, so just "Hi" counts: 2 glyphs of 4 vertices, plus
    // 4 for the bar, make 12.
    label.text = "<color=red>Hi</color>";
    label.fontSize = 10.0f;
    GameObject& hidden = scene.CreateObject("hidden", &root);
    hidden.AddComponent<RectTransform>();
    hidden.AddComponent<Image>();
    hidden.SetActive(false);

    const DrawList& frame = Frame();
    ASSERT_EQ(frame.overlay.size(), 12u);  // the bar, then two glyphs
    // A quarter of a 200 x 40 pixel bar in the middle of the 400 x 800 screen.
    EXPECT_EQ(frame.overlay[0].position, Vec3(100.0f, 380.0f, 0.0f));
    // Vertex 3 is the corner opposite vertex 0. The fill cuts the width to 0.25 * 200 = 50, so the
    // right edge is at 100 + 50 = 150 while the height stays whole.
    EXPECT_EQ(frame.overlay[3].position, Vec3(150.0f, 420.0f, 0.0f));
    // Its shape keeps the whole bar's size, so the rounded ends stay where they are.
    EXPECT_EQ(static_cast<QuadShape>(frame.overlay[0].shape.x), QuadShape::RoundedRect);
    // Half of the full 200 pixel width, not of the 50 that are filled.
    EXPECT_EQ(frame.overlay[0].shape.y, 100.0f);
    // Measured in pixels from the middle of the whole bar: 100 - 200 = -100 and 380 - 400 = -20.
    EXPECT_EQ(frame.overlay[0].uv, Vec2(-100.0f, -20.0f));
    EXPECT_EQ(static_cast<QuadShape>(frame.overlay[4].shape.x), QuadShape::Glyph);
    EXPECT_EQ(frame.overlay[4].color, Color(1, 0, 0, 1));
    EXPECT_GT(frame.overlay[4].position.x, 160.0f);
    EXPECT_LT(frame.overlay[4].position.x, 240.0f);
    EXPECT_EQ(frame.DrawCalls(), 3);  // the background, the bar, its text
}

TEST_F(FrameTest, AButtonPressesDownInTheFrameOfTheTouchAndSpringsBackAfterTheRelease) {
    GameObject& root = scene.CreateObject("canvas");
    root.AddComponent<Canvas>();
    GameObject& object = scene.CreateObject("button", &root);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchor(Vec2(0.5f));
    rect.SetSizeDelta({200.0f, 100.0f});
    rect.SetAnchoredPosition(Vec2(0.0f));
    object.AddComponent<Image>().sprite = "button";
    object.AddComponent<Button>().interactable = false;  // a grey button answers a touch too
    // The label is a child object, so it moves with the press only if the button's motion reaches
    // its children.
    GameObject& word = scene.CreateObject("word", &object);
    word.AddComponent<RectTransform>().SetSizeDelta({200.0f, 100.0f});
    word.AddComponent<Text>().text = "Buy";
    // The face's bottom-left corner, its colour, and the first letter's corner.
    struct Look {
        Vec3 corner, letter;
        Color color;
    };
    // Runs a frame on every call and copies out what is compared. The face is the first quad, so
    // vertex 4 is the first corner of the first letter.
    const auto look = [&] {
        const DrawList& frame = Frame();
        return Look{frame.overlay[0].position, frame.overlay[4].position, frame.overlay[0].color};
    };
    const Look released = look();
    ASSERT_EQ(released.corner, Vec3(100.0f, 350.0f, 0.0f));

    const Vec2 finger{200.0f, 400.0f};
    // Queued before the tick inside look(), so the touch has to show in that same frame.
    engine.input().Queue(InputEvent::TouchStart(0, finger));
    const Look held = look();
    // The face shrinks about its middle, so its left edge moves right. Shrinking alone would also
    // raise the bottom edge; the next check therefore proves a real move downwards.
    EXPECT_GT(held.corner.x, released.corner.x) << "smaller, in the very frame of the touch";
    EXPECT_LT(held.corner.y, released.corner.y) << "and lower";
    EXPECT_LT(held.letter.y, released.letter.y) << "its label goes down with it";
    EXPECT_LT(held.color.r, released.color.r) << "and darker";
    EXPECT_EQ(look().corner, held.corner) << "as long as the finger stays";

    engine.input().Queue(InputEvent::TouchEnd(0, finger));
    // The smallest left edge belongs to the widest face. Fifteen frames give the spring 0.3
    // seconds to overshoot past x = 100 and settle.
    float widest = held.corner.x;
    for (int i = 0; i < 15; ++i)
        widest = std::min(widest, look().corner.x);
    EXPECT_LT(widest, released.corner.x) << "a spring a little past its size";
    // Compared exactly, so the animation must end on the resting pose and not merely come near it.
    // Each look() here is one more frame.
    EXPECT_EQ(look().corner, released.corner) << "and back at rest";
    EXPECT_EQ(look().color, released.color);
}

TEST_F(FrameTest, CanvasShapesDrawTogetherUnlessSomethingOverlapsThemInBetween) {
    GameObject& root = scene.CreateObject("canvas");
    root.AddComponent<Canvas>();
    const auto button = [&](Vec2 at) {
        GameObject& object = scene.CreateObject("button", &root);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchor(Vec2(0.0f));
        rect.SetSizeDelta({100.0f, 50.0f});
        rect.SetAnchoredPosition(at);
        object.AddComponent<Image>().sprite = "button";
        auto& label = object.AddComponent<Text>();
        label.text = "Go";
        label.fontSize = 20.0f;
        return &object;
    };
    button({100.0f, 100.0f});
    button({300.0f, 100.0f});
    // Reduces the overlay to its runs of one quad kind, reading one vertex in four. It does not
    // tick, so Frame() must be called first.
    const auto kinds = [&] {
        std::vector<QuadShape> runs;
        const std::vector<QuadVertex>& overlay = engine.renderer().LastFrame().overlay;
        for (size_t q = 0; q < overlay.size(); q += 4) {
            const auto kind = static_cast<QuadShape>(overlay[q].shape.x);
            if (runs.empty() || runs.back() != kind)
                runs.push_back(kind);
        }
        return runs;
    };
    Frame();
    // Side by side: both buttons, then both labels.
    EXPECT_EQ(kinds(), (std::vector<QuadShape>{QuadShape::Button, QuadShape::Glyph}));

    // A third button over the first one's label must cover it, so that label keeps its place.
    button({120.0f, 100.0f});
    // The new button spans x from 70 to 170 and so lies over the first label, centred at x = 100.
    // Drawing all faces before all labels would let that label show through.
    Frame();
    EXPECT_EQ(kinds(), (std::vector<QuadShape>{QuadShape::Button, QuadShape::Glyph,
                                               QuadShape::Button, QuadShape::Glyph}));
}

TEST_F(FrameTest, WorldTextAndParticlesFaceTheCamera) {
    GameObject& labelObject = scene.CreateObject("label");
    labelObject.transform().SetPosition({1.0f, 2.0f, 0.0f});
    auto& label = labelObject.AddComponent<WorldText>();
    label.text = "+5";
    label.fontSize = 0.5f;
    label.outlineColor = {0.0f, 0.3f, 0.0f, 1.0f};
    GameObject& sparks = scene.CreateObject("sparks");
    auto& particles = sparks.AddComponent<ParticleSystem>();
    // 100 particles a second over a tick of 0.02 seconds gives the 2 that are counted below.
    particles.emissionRate = 100.0f;
    particles.Play();

    const DrawList& frame = Frame();
    ASSERT_EQ(frame.labels.size() % 4, 0u);
    EXPECT_EQ(frame.labels.size(), 2u * 4u + 2u * 4u);  // two glyphs, two particles
    for (const QuadVertex& v : frame.labels)
        EXPECT_NEAR(v.position.z, 0.0f, 1e-5f) << "in the plane facing the camera";
    EXPECT_GT(frame.labels[0].shape.y, 0.0f) << "outlined";
    EXPECT_NEAR(frame.labels[0].position.x, 1.0f, 0.5f);

    // Particles fade as they age and are gone after their lifetime, also once stopped.
    particles.Stop();
    // 60 ticks are 1.2 seconds, enough for the particles already alive to run out after Stop().
    // The 8 vertices left at the end are the label's two glyphs.
    for (int i = 0; i < 60; ++i)
        engine.Tick(0.02f);
    EXPECT_TRUE(particles.Particles().empty());
    EXPECT_EQ(engine.renderer().LastFrame().labels.size(), 8u);
}

}  // namespace
}  // namespace rr
