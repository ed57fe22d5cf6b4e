#include "game/economy/DressData.h"

#include <utility>

namespace rr::game {

DressData::DressData(int minPrice, int maxPrice, std::string dressTemplate)
    : _minPrice(minPrice), _maxPrice(maxPrice), _dressTemplate(std::move(dressTemplate)) {}

DressData DressData::Read(const JsonField& field, const JsonField::NameCheck& isTemplate) {
    const int minPrice = field["minPrice"].Int();
    const JsonField max = field["maxPrice"];
    const int maxPrice = max.Int();
    // An empty range would never show its model: a swapped pair of numbers, not a design.
    if (maxPrice < minPrice)
        max.Fail("below minPrice " + std::to_string(minPrice));
    const JsonField model = field["dressTemplate"];
    return DressData(minPrice, maxPrice,
                     isTemplate ? model.Name(isTemplate, "template") : model.Name());
}

}  // namespace rr::game
