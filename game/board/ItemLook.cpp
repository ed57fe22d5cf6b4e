#include "game/board/ItemLook.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/WorldText.h"
#include "game/board/Item.h"

namespace rr::game {
namespace {

constexpr Vec3 kMint{0.561f, 0.890f, 0.690f};  // #8FE3B0
constexpr Vec3 kGreen{0.18f, 0.62f, 0.42f};    // rank 6 and up
constexpr Vec3 kGold{1.0f, 0.784f, 0.341f};    // #FFC857
constexpr Vec3 kAmber{0.93f, 0.50f, 0.12f};    // rank 6 and up
constexpr float kSizeStepPerRank = 0.04f;
// The value sits in front of the tile's face, far enough that the label, which turns to the
// camera, stays clear of the face when a camera looks down at it.
constexpr float kTextDepth = -0.24f;

}  // namespace

void ItemLook::OnFrame() {
    const Item* item = GetComponent<Item>();
    if (!item || !item->ItemData())
        return;
    const bool adder = item->ItemData()->Type == ItemType::Adder;
    const int rank = std::max(item->ItemData()->Rank, 1);
    const float depth =
        static_cast<float>(std::min(rank, kLargestItemRank) - 1) / (kLargestItemRank - 1);
    const Vec3 rgb = adder ? glm::mix(kMint, kGreen, depth) : glm::mix(kGold, kAmber, depth);
    if (MeshRenderer* renderer = mesh.Get()) {
        renderer->material.color = Color(rgb, renderer->material.color.a);
        renderer->mesh = Mesh::Model(ItemModel(rank));
    }
    if (WorldText* text = valueText.Get()) {
        text->outlineColor = Color(rgb * 0.55f, 1.0f);
        text->transform().SetLocalPosition({0.0f, 0.0f, kTextDepth * ItemSize(rank)});
    }
}

std::string ItemModel(int rank) {
    return "item_" + std::to_string(std::clamp(rank, 1, kLargestItemRank));
}

float ItemSize(int rank) {
    return 1.0f + kSizeStepPerRank * static_cast<float>(std::clamp(rank, 1, kLargestItemRank) - 1);
}

}  // namespace rr::game
