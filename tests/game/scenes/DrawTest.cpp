/*
 * Steps the game scene against a renderer that gathers its draw lists, then checks where things
 * land on the screen and how many draws they take. The fixture's helpers turn UI elements, the
 * board and world labels into boxes in screen pixels, with y growing upward, and the tests compare
 * those boxes for containment, overlap and size. World points go through the main camera, so a box
 * holds only for the screen size and frame at which it was taken. After a resize, a purchase or a
 * change of text, a test has to step frames before it measures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"
#include "game/board/Item.h"
#include "game/board/ItemController.h"
#include "game/board/ItemLook.h"
#include "game/rope/Anchor.h"
#include "game/rope/Dress.h"
#include "game/rope/DressController.h"
#include "game/scenes/Models.h"
#include "tests/support/GameSceneFixture.h"

namespace rr::game {
namespace {

// The game scene as the renderer sees it, gathered by the null backend.
class DrawTest : public test::GameSceneTest {
protected:
    // The renderer is swapped first because the font and the models are registered on the renderer
    // in place; given to the earlier one, they would be lost with it. The frames then give the
    // tests a scene that has already been drawn.
    DrawTest() {
        engine.SetRenderer(std::make_unique<NullRenderer>(NullRenderer::Mode::Gather));
        engine.renderer().SetFontFile(kFontFile);
        RegisterModels(engine.renderer().meshes());
        Frames(3);
    }

    // Shows the last frame stepped, so a change made since then is not in it until Frames runs
    // again.
    const DrawList& Frame() { return engine.renderer().LastFrame(); }

    // The named object must exist and carry a RectTransform, since neither lookup is checked here.
    Rect ScreenRectOf(const std::string& name) {
        return Find(name).GetComponent<RectTransform>()->ScreenRect();
    }
    // The pegboard's face on the screen: the box around its four corners.
    Rect BoardOnScreen() {
        // The corners are offset along the world axes by half the scale, which fits a board of
        // unit size that is not rotated.
        const Transform& board = Find("Pegboard").transform();
        const Vec3 half = board.LossyScale() * 0.5f;
        // The box starts inside out, so the first corner replaces both limits and no made-up point
        // such as the origin can stretch it.
        Rect box{Vec2(1e9f), Vec2(-1e9f)};
        for (const float x : {-half.x, half.x}) {
            for (const float y : {-half.y, half.y}) {
                const Vec3 p =
                    Camera::Main()->WorldToScreenPoint(board.Position() + Vec3(x, y, -0.05f));
                // Smallest and largest are taken per axis, so the box comes out right whichever
                // corner projects to which side.
                box.min = glm::min(box.min, Vec2(p));
                box.max = glm::max(box.max, Vec2(p));
            }
        }
        return box;
    }
    // A world label's box on the screen, laid out as the renderer lays it out, its rounded back
    // included.
    Rect OnScreen(const WorldText& label) {
        const Font& font = *engine.renderer().font();
        Vec2 half = LayoutText(font, label.Runs(), 0.0f).size * 0.5f;
        // The back widens the half size by 0.6 of the font size at each side and by 0.15 above and
        // below: at font size 2 the whole box grows by 2.4 across and 0.6 in height. A fully
        // transparent back adds nothing.
        if (label.backgroundColor.a > 0.0f)
            half += Vec2(0.6f, 0.15f) * label.fontSize;
        // The x scale stands for both axes, so labels are taken to be scaled evenly. At scale 0
        // the box shrinks to the single point of the label's position.
        half *= label.transform().LossyScale().x;
        const Camera& camera = *Camera::Main();
        // The corners are laid along the camera's own axes, not the world's, because the label is
        // measured as facing the camera.
        const Vec3 right = camera.transform().Right(), up = camera.transform().Up();
        const Vec3 at = label.transform().Position();
        Rect box{Vec2(1e9f), Vec2(-1e9f)};
        for (const float x : {-half.x, half.x}) {
            for (const float y : {-half.y, half.y}) {
                const Vec2 p(camera.WorldToScreenPoint(at + right * x + up * y));
                box.min = glm::min(box.min, p);
                box.max = glm::max(box.max, p);
            }
        }
        return box;
    }
    Vec2 ScreenOf(Vec3 world) { return Vec2(Camera::Main()->WorldToScreenPoint(world)); }
    // The box on the screen of an upright rectangle of the board's plane, from its centre and
    // half size.
    Rect OnBoard(Vec3 centre, Vec2 half) {
        Rect box{Vec2(1e9f), Vec2(-1e9f)};
        for (const float x : {-half.x, half.x}) {
            for (const float y : {-half.y, half.y}) {
                // The offsets keep the centre's depth, so the rectangle lies in a plane of
                // constant z.
                const Vec2 p = ScreenOf(centre + Vec3(x, y, 0.0f));
                box.min = glm::min(box.min, p);
                box.max = glm::max(box.max, p);
            }
        }
        return box;
    }

    // The comparisons are strict, so boxes that merely touch count as apart: 0 to 10 and 10 to 20
    // fail on 10 < 10. A box shrunk to a point still overlaps a box it lies strictly inside.
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }

    // Glyph corners that fall inside a UI element's rectangle on screen.
    int GlyphCornersIn(const std::string& name) {
        return GlyphCornersIn(Find(name).GetComponent<RectTransform>()->ScreenRect());
    }
    // Counts corners rather than letters: a glyph wholly inside gives 4, one cut by the edge gives
    // fewer. Only the overlay is searched, so labels drawn in the world do not count.
    int GlyphCornersIn(const Rect& rect) {
        int corners = 0;
        for (const QuadVertex& v : Frame().overlay) {
            // The kind of quad travels as a float in the vertex, hence the cast back; quads of
            // other shapes are passed over.
            if (static_cast<QuadShape>(v.shape.x) == QuadShape::Glyph &&
                rect.Contains(Vec2(v.position)))
                ++corners;
        }
        return corners;
    }
};

TEST_F(DrawTest, AFullBoardIsDrawnInAFewDozenDrawsWithItsTextOnScreenAndOnTheItems) {
    // Enough money that none of the twelve purchases is refused for want of it.
    Game().AddMoney(100000);
    for (int i = 0; i < 12; ++i) {
        Find("Buy Button").GetComponent<Button>()->Click();
        Frames(1);
    }
    Frames(30);

    const DrawList& frame = Frame();
    ASSERT_TRUE(frame.hasCamera);
    int tiles = 0;
    // Batches are matched by the address of their mesh, so the lookup has to give the very object
    // the batches point to.
    const MeshData* rankOne = engine.renderer().meshes().Find(Mesh::Model(ItemModel(1)));
    for (const MeshBatch& batch : frame.opaque)
        tiles += batch.mesh == rankOne ? static_cast<int>(batch.instances.size()) : 0;
    EXPECT_EQ(tiles, 12) << "every slot holds a rank 1 item, all in one batch";
    // Twelve items with at least two glyphs, the sign and a digit, at four corners each make 96
    // vertices.
    EXPECT_GE(frame.labels.size(), 12u * 2u * 4u) << "each item shows +value on its face";
    EXPECT_FALSE(frame.shadows.empty());
    EXPECT_EQ(frame.tubes.size(), 1u);
    // More than 8 corners means more than two whole glyphs.
    EXPECT_GT(GlyphCornersIn("Money Counter"), 8) << "the money counter holds text";
    EXPECT_GT(GlyphCornersIn("Buy Button"), 4);
    EXPECT_LE(frame.DrawCalls(), 40) << "a few dozen";
    // Puts the number in the test report, where its growth can be followed long before the limit
    // of 40 is reached.
    RecordProperty("DrawCalls", frame.DrawCalls());
}

TEST_F(DrawTest, TheLayoutFitsPortraitPhonesOfAnySizeAndDensity) {
    struct Phone {
        int width, height;
    };
    for (const Phone phone : {Phone{1080, 1920}, Phone{780, 1688}, Phone{720, 1280},
                              Phone{1170, 2532}, Phone{390, 844}}) {
        // The new size reaches the layout and the camera through the frame stepped next, so the
        // rectangles are read only after it.
        platform.SetScreenSize(phone.width, phone.height);
        Frames(1);
        const Vec2 screen(static_cast<float>(phone.width), static_cast<float>(phone.height));
        const Rect buy = Find("Buy Button").GetComponent<RectTransform>()->ScreenRect();
        const Rect length = Find("Length Button").GetComponent<RectTransform>()->ScreenRect();
        const Rect money = Find("Money Counter").GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(buy.min.x, 0.0f) << phone.width << "x" << phone.height;
        EXPECT_LE(length.max.x, screen.x);
        EXPECT_LT(buy.max.x, length.min.x) << "the shop buttons side by side";
        EXPECT_GT(buy.min.y, 0.0f);
        // With y upward, the bottom band is the low fifth: on a screen 1920 high the button's top
        // must stay under 384.
        EXPECT_LT(buy.max.y, screen.y * 0.2f) << "in the bottom band";
        EXPECT_GT(money.min.y, screen.y * 0.85f) << "the counter in the top band";
        // The least height scales with the width, 150 pixels on a screen 1080 wide and about 54 on
        // one 390 wide, so density does not matter.
        EXPECT_GE(buy.Size().y, screen.x / 1080.0f * 150.0f) << "thumb-sized";
        // The middle of the slots is in the middle of the screen.
        const Vec3 centre = Camera::Main()->WorldToScreenPoint({0.0f, 1.0f, 0.0f});
        // Across, the centre may stray 2 percent, about 22 pixels of 1080; upright it has 8
        // percent, about 154 of 1920.
        EXPECT_NEAR(centre.x / screen.x, 0.5f, 0.02f);
        EXPECT_NEAR(centre.y / screen.y, 0.5f, 0.08f);
        // Both sides of the board are on screen.
        EXPECT_GT(Camera::Main()->WorldToScreenPoint({-2.4f, 1.0f, 0.2f}).x, 0.0f);
        EXPECT_LT(Camera::Main()->WorldToScreenPoint({2.4f, 1.0f, 0.2f}).x, screen.x);
    }
}

TEST_F(DrawTest, TheBoardAndTheScreensElementsKeepApartAndThumbSizedOnEveryScreen) {
    // The widest amount the counter shows.
    Game().AddMoney(999'900'000);
    const char* elements[] = {"Restart Button",  "Money Counter",   "Goal",
                              "Settings Button", "Upgrades Button", "Buy Button",
                              "Length Button",   "Tap To Play Text"};
    struct Screen {
        int width, height;
    };
    // Phones in CSS pixels, one pixel a point, upright and sideways, a tablet, and a desktop
    // window.
    for (const Screen size : {Screen{390, 844}, Screen{360, 640}, Screen{412, 915},
                              Screen{820, 1180}, Screen{844, 390}, Screen{1280, 800}}) {
        platform.SetScreenSize(size.width, size.height);
        Frames(2);
        const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
        // Decides which limits apply below: 844x390 counts as sideways, 390x844 as upright.
        const bool sideways = size.width > size.height;
        const Rect screen{Vec2(0.0f),
                          Vec2(static_cast<float>(size.width), static_cast<float>(size.height))};
        // A goal's longest words, on one line.
        Text& goal = *Find("Goal Text").GetComponent<Text>();
        // Set after the resize and followed by a frame, so the line count is that of these words
        // at this width.
        goal.text = "Save up $99.9M: $99.9M/$99.9M";
        Frames(1);
        EXPECT_EQ(goal.LineCount(), 1) << at;
        const Rect board = BoardOnScreen();
        // Two opposite corners are enough, since both boxes are aligned to the axes.
        EXPECT_TRUE(screen.Contains(board.min) && screen.Contains(board.max)) << "board " << at;
        if (!sideways) {
            // On a screen 844 high the board must be taller than about 473 pixels.
            EXPECT_GT(board.Size().y / screen.max.y, 0.56f) << "the board fills the middle " << at;
        }
        for (size_t i = 0; i < std::size(elements); ++i) {
            const Rect a = ScreenRectOf(elements[i]);
            EXPECT_TRUE(screen.Contains(a.min) && screen.Contains(a.max)) << elements[i] << at;
            EXPECT_FALSE(Overlap(a, board)) << elements[i] << " on the board at " << at;
            // The shop thumb-sized everywhere; sideways every control keeps 56 pixels, upright
            // the smallest are 43 on the narrowest phone.
            if (Find(elements[i]).GetComponent<Button>()) {
                const std::string name = elements[i];
                const bool shop = name == "Buy Button" || name == "Length Button";
                // The shorter side is measured, so a wide but flat button fails. Upright, the buy
                // button needs 56 and the restart button 43; sideways both need 56.
                EXPECT_GE(std::min(a.Size().x, a.Size().y), shop || sideways ? 56.0f : 43.0f)
                    << elements[i] << " at " << at;
            }
            // Starting after i compares each pair once, 28 pairs for the eight elements.
            for (size_t j = i + 1; j < std::size(elements); ++j)
                EXPECT_FALSE(Overlap(a, ScreenRectOf(elements[j])))
                    << elements[i] << " and " << elements[j] << " at " << at;
        }
        // The anchor at rest clear of the waiting dresses (a model about 0.8 wide and 1 tall
        // round its place) and of their prices.
        const Rect anchor = OnBoard(Find("Anchor").transform().Position(), Vec2(0.3f));
        const DressController& line = *Find("DressController").GetComponent<DressController>();
        for (const Ref<Dress>& dress : line.Dresses()) {
            // Only dresses still waiting are held to this.
            if (!line.IsWaiting(*dress))
                continue;
            EXPECT_FALSE(Overlap(anchor, OnBoard(dress->transform().Position(), {0.4f, 0.5f})))
                << "the anchor on a waiting dress at " << at;
            EXPECT_FALSE(Overlap(anchor, OnScreen(*dress->_priceText)))
                << "the anchor on a waiting dress's price at " << at;
        }
        EXPECT_EQ(GlyphCornersIn("Money Coin"), 0) << "the amount clear of the coin at " << at;
        // Across the screen at the counter's height, only the amount on the pill and the
        // restart button's word where it stands beside it.
        const Rect pill = ScreenRectOf("Money Counter");
        // The band runs the full width at the pill's height, so letters that spill out sideways
        // are still caught in it.
        const Rect band{{0.0f, pill.min.y}, {screen.max.x, pill.max.y}};
        const bool besideRestart = Overlap(band, ScreenRectOf("Restart Button"));
        // A letter in the band but outside the amount's own rectangle makes the left side larger,
        // and the check fails.
        EXPECT_EQ(GlyphCornersIn(band), GlyphCornersIn("Money Counter Text") +
                                            (besideRestart ? GlyphCornersIn("Restart Button") : 0))
            << "the whole amount on the counter's pill at " << at;
        // The amount x999.9M has 7 characters, so 28 corners; a letter dropped or reaching past
        // the rectangle lowers the count.
        EXPECT_EQ(GlyphCornersIn("Money Counter Text"), 7 * 4)
            << "every letter of x999.9M at " << at;
    }
}

TEST_F(DrawTest, TheOpenUpgradeMenuFitsEveryScreenWithItsControlsApartAndThumbSized) {
    // Opened once, before the loop, so the later sizes test a menu that is already open.
    Find("Upgrades Button").GetComponent<Button>()->Click();
    const char* cards[] = {"Walk Speed", "Starting Price", "Coin Value"};
    struct Screen {
        int width, height;
    };
    // Turned and resized while it stays open.
    for (const Screen size : {Screen{390, 844}, Screen{360, 640}, Screen{412, 915},
                              Screen{820, 1180}, Screen{844, 390}, Screen{1280, 800}}) {
        platform.SetScreenSize(size.width, size.height);
        Frames(40);
        const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
        const bool sideways = size.width > size.height;
        const Rect screen{Vec2(0.0f),
                          Vec2(static_cast<float>(size.width), static_cast<float>(size.height))};
        std::vector<std::string> apart = {"Upgrade Menu Title", "Upgrade Menu Close Button"};
        // Each name is copied into a string so that the literals can be joined to it, as in "Walk
        // Speed" and " Upgrade" giving "Walk Speed Upgrade".
        for (const std::string card : cards) {
            apart.push_back(card + " Upgrade");
            // Within its card, the words and the bar clear of the buy button.
            const Rect buy = ScreenRectOf(card + " Buy Button");
            for (const char* part : {" Name", " Effect", " Track"}) {
                EXPECT_FALSE(Overlap(buy, ScreenRectOf(card + part))) << card << part << " " << at;
                EXPECT_TRUE(ScreenRectOf(card + " Upgrade").Contains(ScreenRectOf(card + part).max))
                    << card << part << " in its card at " << at;
            }
            EXPECT_GE(std::min(buy.Size().x, buy.Size().y), 56.0f) << card << " at " << at;
        }
        // The title, the close button and the three cards are five boxes, compared as ten pairs.
        // The parts inside a card are left out, as they are meant to lie over it.
        for (size_t i = 0; i < apart.size(); ++i) {
            const Rect a = ScreenRectOf(apart[i]);
            EXPECT_TRUE(screen.Contains(a.min) && screen.Contains(a.max)) << apart[i] << " " << at;
            for (size_t j = i + 1; j < apart.size(); ++j)
                EXPECT_FALSE(Overlap(a, ScreenRectOf(apart[j])))
                    << apart[i] << " and " << apart[j] << " at " << at;
        }
        const Rect close = ScreenRectOf("Upgrade Menu Close Button");
        EXPECT_GE(std::min(close.Size().x, close.Size().y), sideways ? 56.0f : 43.0f) << at;
    }
}

TEST_F(DrawTest, RidingDressesPricesAndRisingChangesLeaveTheValuesAndTheCounterInSight) {
    platform.SetScreenSize(390, 844);
    Game().AddMoney(100000);
    for (int i = 0; i < 12; ++i) {
        Find("Buy Button").GetComponent<Button>()->Click();
        Frames(1);
    }
    Frames(30);
    // The rope laid straight across the full board onto its target.
    const Vec2 from = ScreenOf(Find("Anchor").transform().Position());
    const Vec2 to = ScreenOf(Find("Anchor Target").transform().Position());
    // Both ends were projected first because a touch is given in screen points, not world ones.
    platform.Drag(0, from, to, 40);
    Frames(30);
    // Stops here if the rope missed its target, since the counts below are about dresses riding
    // it.
    ASSERT_TRUE(Find("Anchor").GetComponent<Anchor>()->IsAttached());

    const DressController& dresses = *Find("DressController").GetComponent<DressController>();
    const ItemController& items = *Find("ItemController").GetComponent<ItemController>();
    const float counterBottom = ScreenRectOf("Money Counter").min.y;
    int shown = 0, smaller = 0, hidden = 0, changes = 0, covered = 0;
    float highestChange = 0.0f;
    // Measured after every single frame, because an overlap may last no longer than one.
    for (int frame = 0; frame < 400; ++frame) {
        Frames(1);
        std::vector<Rect> values;
        for (const Ref<Item>& item : items.Items())
            values.push_back(OnScreen(*item->_valueText));
        for (const Ref<Dress>& dress : dresses.Dresses()) {
            const WorldText& price = *dress->_priceText;
            const Rect box = OnScreen(price);
            const float scale = price.transform().LossyScale().x;
            // Counts a dress once per frame, not once in all: five dresses over 400 frames make
            // 2000.
            ++shown;
            smaller += scale < 1.0f && scale > 0.0f ? 1 : 0;
            hidden += scale == 0.0f ? 1 : 0;
            // Adds one for each value the price covers, so a price across two values counts twice.
            covered += static_cast<int>(std::count_if(
                values.begin(), values.end(), [&](const Rect& v) { return Overlap(box, v); }));
        }
        for (const auto& object : scene().Objects()) {
            if (object->Name() != "Item Price Change" || object->IsDestroyPending())
                continue;
            const WorldText& text = *object->GetComponent<WorldText>();
            // Counted even when nearly faded; only the height below is limited to changes that can
            // still be seen.
            ++changes;
            if (text.color.a > 0.05f)
                highestChange = std::max(highestChange, OnScreen(text).max.y);
        }
    }
    EXPECT_EQ(covered, 0) << "no price over an item's value, in any frame";
    EXPECT_GT(smaller, 0) << "the prices made way as they passed the items";
    // At most about 5 percent: with 2000 shown, fewer than 100 may be hidden.
    EXPECT_LT(hidden, shown / 20) << "hidden only where no place is free, which is rare";
    // Without any change the highest point would stay at its starting 0 and pass both checks below
    // unearned.
    ASSERT_GT(changes, 0);
    EXPECT_LT(highestChange, counterBottom) << "the rising changes fade below the counter";
    EXPECT_LT(highestChange, BoardOnScreen().max.y) << "and on the board";
}

}  // namespace
}  // namespace rr::game
