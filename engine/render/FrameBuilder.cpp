/*
 * Walks the world's components once a frame and turns what is visible into the batches and quads
 * of a DrawList. Lighting and camera are gathered first, because shadows, depths and camera-facing
 * quads are worked out from them during the walk. World components append to their own lists,
 * while each root canvas is walked down its object tree into the overlay, carrying the look of a
 * pressed button to its children. Sorting and regrouping come last, once the lists are full, to
 * save draws and to keep blending right. Quads are four consecutive vertices throughout, and the
 * regrouping relies on that.
 */
#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/render/Environment.h"
#include "engine/render/Font.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RopeRenderer.h"
#include "engine/render/TextLayout.h"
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

// How far, in the atlas's distance, an outline reaches beyond a letter's edge.
constexpr float kOutlineReach = 0.22f;
// A blob shadow lies this far in front of its plane, so the plane never hides it.
constexpr float kShadowLift = 0.002f;
// A button pressed all the way in: this much smaller, lower by this share of its height, and
// this much darker.
constexpr float kPressShrink = 0.06f;
constexpr float kPressDrop = 0.06f;
constexpr float kPressShade = 0.15f;

// An object waiting to be destroyed can still be among the world's components, so being active and
// enabled is not enough.
bool IsDrawn(const Component& c) {
    return c.IsActiveAndEnabled() && !c.gameObject().IsDestroyPending();
}

// Four corners (bottom-left, bottom-right, top-left, top-right) with their uvs.
void AddQuad(std::vector<QuadVertex>& out, const Vec3 (&corners)[4], const Vec2 (&uvs)[4],
             Color color, Color outline, Vec4 shape) {
    // The outline and shape are repeated on all four corners, which lets the sorting code read a
    // quad's kind from its first vertex alone.
    for (int i = 0; i < 4; ++i)
        out.push_back({corners[i], uvs[i], color, outline, shape});
}

// Names must match exactly. One that is not in the table draws as a plain rectangle instead of
// failing, so a misspelt sprite shows up as a box.
QuadShape ShapeOfSprite(const std::string& sprite) {
    struct Named {
        const char* name;
        QuadShape shape;
    };
    static constexpr Named kSprites[] = {
        {"rounded", QuadShape::RoundedRect},
        {"button", QuadShape::Button},
        {"circle", QuadShape::Circle},
        {"soft_circle", QuadShape::SoftCircle},
        {"ring", QuadShape::Ring},
        {"star", QuadShape::Star},
        {"star_fill", QuadShape::Star},
        {"star_outline", QuadShape::StarOutline},
        {"hand", QuadShape::Hand},
        {"coin", QuadShape::Coin},
        {"settings", QuadShape::Gear},
        {"sound_on", QuadShape::SoundOn},
        {"sound_off", QuadShape::SoundOff},
        {"haptics", QuadShape::Haptics},
        {"haptics_button", QuadShape::HapticsButton},
    };
    for (const Named& named : kSprites) {
        if (sprite == named.name)
            return named.shape;
    }
    return QuadShape::Rect;
}

// A button with half size 100 x 40 gets a radius of 22, while a circle of that size gets the full
// 40.
float CornerRadius(QuadShape shape, Vec2 half) {
    const float shortest = std::min(half.x, half.y);
    return shape == QuadShape::Button || shape == QuadShape::RoundedRect ? shortest * 0.55f
                                                                         : shortest;
}

// Finds the batch by the mesh's address, so two equal meshes at different addresses make two
// batches. The reference holds only until another batch is added, since that can move the vector's
// contents; use it at once.
MeshBatch& BatchOf(DrawList& list, const MeshData* mesh) {
    for (MeshBatch& batch : list.opaque) {
        if (batch.mesh == mesh)
            return batch;
    }
    list.opaque.push_back({mesh, {}});
    return list.opaque.back();
}

// Glyph quads of a laid-out text, placed by `place` from the block's own units.
template <typename Place>
void AddText(std::vector<QuadVertex>& out, const TextBlock& block, Color outline, Place place) {
    for (const GlyphQuad& g : block.glyphs) {
        const Vec3 corners[4] = {place(g.min), place({g.max.x, g.min.y}), place({g.min.x, g.max.y}),
                                 place(g.max)};
        // Atlas rows run downwards while the block's y runs up.
        const Vec2 uvs[4] = {{g.uvMin.x, g.uvMax.y},
                             {g.uvMax.x, g.uvMax.y},
                             {g.uvMin.x, g.uvMin.y},
                             {g.uvMax.x, g.uvMin.y}};
        // The reach is a distance in the field, not a size on screen. A fully clear outline gets
        // none, so the letter keeps its own edge.
        const float reach = outline.a > 0.0f ? kOutlineReach : 0.0f;
        AddQuad(out, corners, uvs, g.color, outline,
                {static_cast<float>(QuadShape::Glyph), reach, 0.0f, 0.0f});
    }
}

// Reorders quads, keeping their order within a kind: label backdrops, glyphs, the rest.
void SortLabelsByKind(std::vector<QuadVertex>& quads) {
    const auto rank = [](const QuadVertex& v) {
        const auto kind = static_cast<QuadShape>(v.shape.x);
        return kind == QuadShape::RoundedRect ? 0 : kind == QuadShape::Glyph ? 1 : 2;
    };
    // Quad numbers are sorted rather than vertices, so the four corners of a quad stay together
    // and in order. The sort has to be stable: it is what keeps quads of one kind in the order
    // they were added.
    std::vector<size_t> order(quads.size() / 4);
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return rank(quads[a * 4]) < rank(quads[b * 4]); });
    std::vector<QuadVertex> sorted;
    sorted.reserve(quads.size());
    for (const size_t q : order)
        sorted.insert(sorted.end(), quads.begin() + static_cast<std::ptrdiff_t>(q * 4),
                      quads.begin() + static_cast<std::ptrdiff_t>(q * 4 + 4));
    quads = std::move(sorted);
}

// Regroups a canvas's quads so that quads of one shape draw together, while whatever overlaps
// still paints in its order: a quad joins the latest group of its shape unless a later group
// holds a quad it overlaps.
void GroupOverlayByShape(std::vector<QuadVertex>& quads) {
    // A run of quads of one kind; bounds[i] belongs to members[i]. Groups paint in the order they
    // were created.
    struct Group {
        float kind;
        std::vector<size_t> members;
        std::vector<Rect> bounds;
    };
    const auto boundsOf = [&](size_t q) {
        // Takes the extremes of all four corners, because a rotated or mirrored element need not
        // have its first corner at the bottom left.
        Rect r{Vec2(quads[q * 4].position), Vec2(quads[q * 4].position)};
        for (size_t i = 1; i < 4; ++i) {
            r.min = glm::min(r.min, Vec2(quads[q * 4 + i].position));
            r.max = glm::max(r.max, Vec2(quads[q * 4 + i].position));
        }
        return r;
    };
    // The comparisons are strict, so quads that merely share an edge do not count as overlapping
    // and can still be grouped.
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    std::vector<Group> groups;
    for (size_t q = 0; q < quads.size() / 4; ++q) {
        const float kind = quads[q * 4].shape.x;
        const Rect bounds = boundsOf(q);
        // Searches from the latest group backwards. Take button A, its letter a, then button B and
        // its letter b elsewhere: B passes the letter group, which it does not touch, and joins A;
        // b joins a. Four runs become two. Had B covered a, the search would have stopped there
        // and B would have started a third group, painted over a.
        Group* home = nullptr;
        for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
            // The kind is tested before the overlap: a quad may join a group it overlaps, since it
            // is appended and so still paints after that group's earlier members.
            if (g->kind == kind) {
                home = &*g;
                break;
            }
            const bool covers = std::any_of(g->bounds.begin(), g->bounds.end(),
                                            [&](const Rect& r) { return overlap(r, bounds); });
            if (covers)
                break;
        }
        // Adding a group can move the others, so home is taken again from the vector afterwards.
        if (!home) {
            groups.push_back({kind, {}, {}});
            home = &groups.back();
        }
        home->members.push_back(q);
        home->bounds.push_back(bounds);
    }
    std::vector<QuadVertex> grouped;
    grouped.reserve(quads.size());
    for (const Group& group : groups) {
        for (const size_t q : group.members)
            grouped.insert(grouped.end(), quads.begin() + static_cast<std::ptrdiff_t>(q * 4),
                           quads.begin() + static_cast<std::ptrdiff_t>(q * 4 + 4));
    }
    quads = std::move(grouped);
}

}  // namespace

// Refills the list from scratch. The order matters: the lighting must be in place before
// AddComponents casts shadows, and the camera before it decides whether world things are drawn at
// all.
void FrameBuilder::Build(World& world, Vec2 viewport, DrawList& list) {
    list.Clear();
    _list = &list;
    list.viewport = viewport;
    if (const auto* environment = world.FindObjectOfType<Environment>())
        list.lighting = environment->lighting;
    AddCamera(world);
    AddComponents(world);
    // Opaque batches nearest first, so what stands in front hides the board behind it before
    // the board's pixels are shaded.
    const auto nearest = [&](const MeshBatch& batch) {
        // View-space z grows with distance here, so the smallest is the nearest. Column 3 of the
        // model matrix is the copy's origin, which makes this a measure of centres, not of
        // surfaces. A batch ranks by its nearest copy, and the copies inside it keep their order.
        float depth = 1e30f;
        for (const MeshInstance& instance : batch.instances)
            depth = std::min(depth, (list.view * instance.model[3]).z);
        return depth;
    };
    std::stable_sort(
        list.opaque.begin(), list.opaque.end(),
        [&](const MeshBatch& a, const MeshBatch& b) { return nearest(a) < nearest(b); });
    // World labels by kind, so they draw in a few runs: the rounded labels, over them the
    // letters, then the particles.
    SortLabelsByKind(list.labels);
    // Unlike world labels, the overlay cannot simply be sorted by kind: a panel opened over text
    // has to cover that text.
    GroupOverlayByShape(list.overlay);
    // Farthest first, so nearer see-through things blend over farther ones.
    std::stable_sort(
        list.transparent.begin(), list.transparent.end(),
        [](const TransparentDraw& a, const TransparentDraw& b) { return a.depth > b.depth; });
    // The list belongs to the caller, so no pointer to it is kept between frames.
    _list = nullptr;
}

// Without a main camera this leaves the list's camera fields untouched, and AddComponents then
// skips meshes, ropes, world text and particles. Canvases are still drawn, as they are placed in
// screen pixels.
void FrameBuilder::AddCamera(World& world) {
    const Camera* camera = Camera::Main();
    if (!camera)
        return;
    _list->hasCamera = true;
    _list->view = camera->ViewMatrix();
    _list->projection = camera->ProjectionMatrix();
    _list->eye = camera->transform().Position();
    _cameraRight = camera->transform().Right();
    _cameraUp = camera->transform().Up();
}

// Each component takes the first branch its type matches. Root canvases paint in the order the
// world lists them, a later one over an earlier one.
void FrameBuilder::AddComponents(World& world) {
    DrawList& list = *_list;
    const Lighting& light = list.lighting;
    for (Component* component : world.Components()) {
        if (auto* renderer = dynamic_cast<MeshRenderer*>(component)) {
            if (!list.hasCamera || !IsDrawn(*renderer))
                continue;
            const MeshData* mesh = _meshes.Find(renderer->mesh);
            if (!mesh)
                continue;
            const Transform& t = renderer->transform();
            const MeshInstance instance{t.LocalToWorld(), renderer->material.color,
                                        renderer->material.gloss};
            // A fully clear mesh is dropped before the shadow step too, so it leaves no blob
            // behind.
            if (instance.color.a <= 0.0f)
                continue;
            // Only opaque copies can be batched. See-through ones are kept singly with their
            // depth, because they must be blended from the farthest to the nearest, whatever their
            // mesh.
            if (instance.color.a < 1.0f) {
                const float depth = (list.view * Vec4(t.Position(), 1.0f)).z;
                list.transparent.push_back({mesh, instance, depth});
            } else {
                BatchOf(list, mesh).instances.push_back(instance);
            }
            if (renderer->shadowRadius > 0.0f) {
                // Cast along the key light onto the plane, wider and fainter the farther away.
                const Vec3 p = t.Position();
                // The distance in z to the shadow plane, held at 0 for an object on or behind it.
                // With the plane at 0.2, an object at z -0.8 has height 1: its blob is 1.4 times
                // as wide and half as strong.
                const float height = std::max(light.shadowPlaneZ - p.z, 0.0f);
                const Vec3 dir = glm::normalize(light.lightDirection);
                // Moves the blob by half of the light's true projection. The default light at
                // height 1 shifts it by about (0.42, -0.58). A light almost parallel to the plane,
                // or coming from behind it, would give a huge or reversed shift, so the blob then
                // stays straight behind the object.
                const Vec2 shift =
                    dir.z > 0.1f ? Vec2(dir.x, dir.y) / dir.z * height * 0.5f : Vec2(0.0f);
                const Vec3 scale = t.LossyScale();
                const float r =
                    renderer->shadowRadius * std::max(scale.x, scale.y) * (1.0f + 0.4f * height);
                const Vec3 c{p.x + shift.x, p.y + shift.y, light.shadowPlaneZ - kShadowLift};
                const Vec3 corners[4] = {c + Vec3(-r, -r, 0), c + Vec3(r, -r, 0),
                                         c + Vec3(-r, r, 0), c + Vec3(r, r, 0)};
                // The uvs use the same units as the radius in the shape, so the quad's edge is
                // exactly where the blob ends.
                const Vec2 uvs[4] = {{-r, -r}, {r, -r}, {-r, r}, {r, r}};
                Color shade = light.shadowColor;
                shade.a *= instance.color.a / (1.0f + height);
                AddQuad(list.shadows, corners, uvs, shade, Color(0.0f),
                        {static_cast<float>(QuadShape::SoftCircle), r, r, r});
            }
        } else if (auto* rope = dynamic_cast<RopeRenderer*>(component)) {
            // The list keeps a pointer to the rope's own mesh, so the rope must outlive the use of
            // the list.
            if (list.hasCamera && IsDrawn(*rope) && !rope->Mesh().indices.empty())
                list.tubes.push_back({&rope->Mesh(), rope->material.color});
        } else if (auto* label = dynamic_cast<WorldText*>(component)) {
            if (!list.hasCamera || !_font || !IsDrawn(*label) || label->text.empty())
                continue;
            const TextBlock block = LayoutText(*_font, label->Runs(), 0.0f);
            const Vec3 origin = label->transform().Position();
            const float scale = label->transform().LossyScale().x;
            // Built from the camera's axes, so the label faces the camera whatever its own
            // rotation. Only the x scale counts, for both directions.
            const Vec3 right = _cameraRight * scale;
            const Vec3 up = _cameraUp * scale;
            const auto place = [&](Vec2 p) { return origin + right * p.x + up * p.y; };
            if (label->backgroundColor.a > 0.0f) {
                // Pads the text by 0.6 of the font size at each side and 0.15 above and below. A 6
                // x 2 block at font size 2 gets half sizes of 4.2 and 1.3. These stay in the
                // block's units, and so do the uvs, so the label's scale does not change the
                // shape.
                const Vec2 half = block.size * 0.5f + Vec2(0.6f, 0.15f) * label->fontSize;
                const Vec3 corners[4] = {place(-half), place({half.x, -half.y}),
                                         place({-half.x, half.y}), place(half)};
                const Vec2 uvs[4] = {-half, {half.x, -half.y}, {-half.x, half.y}, half};
                Color back = label->backgroundColor;
                // The text's alpha carries over, so fading the text fades its backdrop with it.
                back.a *= label->color.a;
                AddQuad(list.labels, corners, uvs, back, Color(0.0f),
                        {static_cast<float>(QuadShape::RoundedRect), half.x, half.y, half.y});
            }
            AddText(list.labels, block, label->outlineColor, place);
        } else if (auto* particles = dynamic_cast<ParticleSystem*>(component)) {
            if (!list.hasCamera || !IsDrawn(*particles))
                continue;
            for (const Particle& p : particles->Particles()) {
                const float r = particles->startSize * 0.5f;
                Color color = particles->startColor;
                // Fades evenly over the particle's life: at age 1.5 of 2, a quarter of the
                // starting alpha is left.
                color.a *= 1.0f - p.age / p.lifetime;
                const Vec3 dx = _cameraRight * r;
                const Vec3 dy = _cameraUp * r;
                const Vec3 corners[4] = {p.position - dx - dy, p.position + dx - dy,
                                         p.position - dx + dy, p.position + dx + dy};
                const Vec2 uvs[4] = {{-r, -r}, {r, -r}, {-r, r}, {r, r}};
                AddQuad(list.labels, corners, uvs, color, Color(0.0f),
                        {static_cast<float>(QuadShape::SoftCircle), r, r, r});
            }
        } else if (auto* canvas = dynamic_cast<Canvas*>(component)) {
            // A canvas inside another is reached through the outer one's children, and starting
            // from it here as well would paint it twice. The search begins at the parent so that a
            // canvas does not find itself.
            const Transform* parent = canvas->transform().Parent();
            const bool isRoot = !(parent && parent->gameObject().GetComponentInParent<Canvas>());
            if (isRoot && IsDrawn(*canvas))
                AddCanvas(canvas->gameObject(), PressLook{});
        }
    }
}

// Depth first, parents under their children and earlier siblings under later ones, as the
// pointer finds them.
void FrameBuilder::AddCanvas(GameObject& object, const PressLook& outer) {
    // Hides the whole subtree, whereas a disabled Image or Text further down hides only itself and
    // its children are still visited.
    if (!object.ActiveSelf() || object.IsDestroyPending())
        return;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    PressLook press = outer;
    const Button* button = object.GetComponent<Button>();
    // Tests for non-zero rather than positive, because the depth may go below 0. At depth 1 a
    // button 100 pixels high has scale 0.94, drop 6 and shade 0.85; at -0.5 it grows to 1.03 and
    // rises by 3, and its shade is held at 1. A pressed button inside another replaces the outer
    // look rather than adding to it.
    if (rect && button && button->Enabled() && button->PressDepth() != 0.0f) {
        const Rect screen = rect->ScreenRect();
        const float depth = button->PressDepth();
        press.centre = screen.Center();
        press.scale = 1.0f - kPressShrink * depth;
        press.drop = kPressDrop * screen.Size().y * depth;
        press.shade = 1.0f - kPressShade * std::max(depth, 0.0f);
    }
    if (rect) {
        const Transform& t = object.transform();
        const Rect local = rect->LocalRect();
        const float scale = t.LossyScale().x;
        const Image* image = object.GetComponent<Image>();
        if (image && image->Enabled() && image->color.a > 0.0f) {
            // A partial fill cuts the quad off at the right but keeps the centre and half size of
            // the whole rectangle, so the shape is cropped, not squeezed. At scale 1, a bar 200
            // wide filled to 0.25 has uvs from -100 to -50 against a half width of 100.
            Rect shown = local;
            shown.max.x = local.min.x + local.Size().x * image->FillAmount();
            if (shown.max.x > shown.min.x) {
                const QuadShape shape = ShapeOfSprite(image->sprite);
                const Vec2 centre = local.Center();
                const Vec2 half = local.Size() * 0.5f * scale;
                const Vec2 a = shown.min;
                const Vec2 b = shown.max;
                const Vec3 corners[4] = {press.Apply(t.TransformPoint({a, 0})),
                                         press.Apply(t.TransformPoint({b.x, a.y, 0})),
                                         press.Apply(t.TransformPoint({a.x, b.y, 0})),
                                         press.Apply(t.TransformPoint({b, 0}))};
                // The corners go through the transform and the press, so the uvs and half size
                // need both scales as well to stay in screen pixels. The x scale stands for both
                // axes, which assumes a uniform scale.
                const float drawn = scale * press.scale;
                const Vec2 pressedHalf = half * press.scale;
                const Vec2 uvs[4] = {(a - centre) * drawn, (Vec2(b.x, a.y) - centre) * drawn,
                                     (Vec2(a.x, b.y) - centre) * drawn, (b - centre) * drawn};
                AddQuad(_list->overlay, corners, uvs, press.Apply(image->color), Color(0.0f),
                        {static_cast<float>(shape), pressedHalf.x, pressedHalf.y,
                         CornerRadius(shape, pressedHalf)});
            }
        }
        const Text* text = object.GetComponent<Text>();
        if (_font && text && text->Enabled() && !text->text.empty() && text->color.a > 0.0f) {
            TextBlock block = LayoutText(*_font, text->Runs(), local.Size().x);
            // The tint goes on glyph by glyph, because each glyph carries its own colour.
            for (GlyphQuad& glyph : block.glyphs)
                glyph.color = press.Apply(glyph.color);
            const Vec2 centre = local.Center();
            // The block is laid out around its own origin, which is put at the rectangle's centre.
            AddText(_list->overlay, block, press.Apply(text->outlineColor), [&](Vec2 p) {
                return press.Apply(t.TransformPoint({centre + p, 0.0f}));
            });
        }
    }
    // Children come after the object's own image and text, so they paint over both, and they get
    // the press look so that a button's icon and caption move with it.
    for (const Transform* child : object.transform().Children())
        AddCanvas(child->gameObject(), press);
}

// Shrinks towards the button's centre on screen, then lowers, so the drop itself is not scaled.
// With centre (100, 50), scale 0.94 and drop 6, the point (200, 100) goes to (194, 91).
Vec3 FrameBuilder::PressLook::Apply(Vec3 point) const {
    const Vec2 moved = centre + (Vec2(point) - centre) * scale - Vec2(0.0f, drop);
    return {moved, point.z};
}

// Alpha is left alone, so a pressed button darkens without turning see-through.
Color FrameBuilder::PressLook::Apply(Color color) const {
    return {Vec3(color) * shade, color.a};
}

}  // namespace rr
