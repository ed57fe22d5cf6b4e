#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace rr {

/// The one way the game reaches its content files, by paths relative to the content folder.
namespace Content {

/// The content folder: the source tree's content/ natively, the preloaded "/content" on the
/// web, unless the platform or a test set another one.
const std::string& Folder();
void SetFolder(std::string folder);

/// The full path of a content-relative path ("progression.json").
std::string PathOf(std::string_view file);

/// The whole text of a content file; throws ContentError naming the file if it cannot be read.
std::string ReadText(std::string_view file);

/// A content file parsed as JSON; throws ContentError naming the file if it cannot be read or
/// is not valid JSON.
nlohmann::json ReadJson(std::string_view file);

}  // namespace Content

}  // namespace rr
