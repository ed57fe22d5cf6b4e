#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace rr {

/// A set of layers, one bit per layer index.
using LayerMask = std::uint32_t;

/// The named layers of the current engine: the scene names the ones it uses (layer 0 is
/// "Default"), and objects carry a layer index that raycasts filter with a mask.
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    /// Every layer.
    static constexpr LayerMask kEverything = ~LayerMask{0};

    /// Names a layer (0 .. kCount - 1); an index out of range is logged and ignored.
    static void SetName(int layer, std::string name);
    /// The index of the layer with this name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    /// The name of a layer ("" for an unnamed layer or an index out of range).
    static std::string LayerToName(int layer);
    /// The mask of the named layers; names of no layer add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    /// The mask of one layer index (empty for an index out of range).
    static LayerMask MaskOf(int layer);
    /// Whether a layer index is in a mask (never for an index out of range).
    static bool Contains(LayerMask mask, int layer) { return (mask & MaskOf(layer)) != 0; }

    /// Whether colliders on two layers meet in trigger contacts; every pair does until told
    /// otherwise. Rays and the rope are not affected.
    static void IgnoreCollision(int a, int b, bool ignore = true);
    static bool Collide(int a, int b);
};

}  // namespace rr
