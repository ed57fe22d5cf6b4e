#pragma once
#include <string>

namespace rr {
class JsonField;
}

namespace rr::game {

/// One dress price range and the dress model shown while a dress's price lies in it.
class DressData {
public:
    /// Lowest and highest price of the range, both inclusive, and the model's template name.
    DressData(int minPrice, int maxPrice, std::string dressTemplate);

    /// Reads {"minPrice", "maxPrice", "dressTemplate"}; throws ContentError naming the field.
    static DressData Read(const JsonField& field);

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
