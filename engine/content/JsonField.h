#pragma once
#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rr {

/// One value inside a parsed content file, knowing the file and its own path there, so that
/// every data asset reads its fields the same way and fails with the same messages:
/// "progression.json: dressDatas[2].minPrice: expected an integer". It refers into the parsed
/// document, which must outlive it.
class JsonField {
public:
    /// More entries than any list of a data asset needs: a longer one is a broken asset, and
    /// would only cost time to read.
    static constexpr std::size_t kMaxEntries = 10000;

    /// Whether a name is one that a field may hold (a registered template's, say).
    using NameCheck = std::function<bool(const std::string&)>;

    /// The root value of a file; `file` is the name the messages show.
    JsonField(std::string file, const nlohmann::json& root);

    /// The member `name` of this object; throws ContentError if this is not an object or the
    /// member is missing.
    JsonField operator[](std::string_view name) const;
    /// Element `index` of this array; throws ContentError if this is not an array or too short.
    JsonField operator[](std::size_t index) const;
    /// Whether this object has the member `name`; false for anything but an object.
    bool Has(std::string_view name) const;

    /// Number of elements of this array; throws ContentError if this is not an array of at least
    /// `minSize` elements and at most kMaxEntries.
    std::size_t ArraySize(std::size_t minSize = 0) const;
    /// Every element of this array read by `read(JsonField)`, in order; throws as ArraySize.
    template <class Read>
    auto Array(std::size_t minSize, Read read) const;

    /// A finite number that fits a 32-bit float.
    float Float() const;
    /// An integer that fits 32 bits, written without a fraction or exponent.
    int Int() const;
    /// true or false.
    bool Bool() const;
    /// Any string, the empty one too.
    std::string String() const;
    /// A string that is not empty.
    std::string Name() const;
    /// A name that `known` accepts; `what` is what it names, for the message when it does not:
    /// "no template is named \"Dres\"".
    std::string Name(const NameCheck& known, std::string_view what) const;

    /// Throws ContentError with `message` for this field: "<file>: <path>: <message>".
    [[noreturn]] void Fail(std::string_view message) const;

    /// The field's path in its file ("itemPrices[3]"); empty for the root.
    const std::string& Path() const { return _path; }

private:
    JsonField(std::string file, std::string path, const nlohmann::json& json);

    std::string _file;
    std::string _path;
    const nlohmann::json& _json;
};

template <class Read>
auto JsonField::Array(std::size_t minSize, Read read) const {
    const std::size_t size = ArraySize(minSize);
    std::vector<decltype(read(std::declval<JsonField>()))> values;
    values.reserve(size);
    for (std::size_t i = 0; i < size; ++i)
        values.push_back(read((*this)[i]));
    return values;
}

}  // namespace rr
