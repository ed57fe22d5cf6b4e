#pragma once
#include <string>

#include "engine/content/JsonField.h"

namespace rr::game {

/// One dress price range and the dress model shown while a dress's price lies in it.
class DressData {
public:
    /// Lowest and highest price of the range, both inclusive, and the model's template name.
    DressData(int minPrice, int maxPrice, std::string dressTemplate);

    /// Reads {"minPrice", "maxPrice", "dressTemplate"}, the template one that `isTemplate`
    /// knows (any name when it is empty); throws ContentError naming the field.
    static DressData Read(const JsonField& field, const JsonField::NameCheck& isTemplate = {});

    int MinPrice() const { return _minPrice; }
    int MaxPrice() const { return _maxPrice; }
    /// The name of the dress model's template.
    const std::string& DressTemplate() const { return _dressTemplate; }

    /// Whether a dress of this price shows this model.
    bool Holds(int price) const { return _minPrice <= price && price <= _maxPrice; }

private:
    int _minPrice;
    int _maxPrice;
    std::string _dressTemplate;
};

}  // namespace rr::game
