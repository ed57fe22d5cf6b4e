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

/// Whether a content-relative path stays inside the content folder: not empty, not absolute,
/// and without a ".." step.
bool StaysInside(std::string_view file);

/// Whether a regular file is at a content-relative path that stays inside the folder.
bool IsFile(std::string_view file);

/// The whole text of a content file; throws ContentError naming the file if it cannot be read
/// or its path leaves the content folder.
std::string ReadText(std::string_view file);

/// A content file parsed as JSON; throws ContentError naming the file if it cannot be read or
/// is not valid JSON, as ParseJson says.
nlohmann::json ReadJson(std::string_view file);

/// Text parsed as JSON that holds no object with a key twice (which would silently keep the
/// last) and no number beyond a double's range; throws ContentError naming `file` and, for
/// those two, the field: "progression.json: adderValues[2]: number out of range (1e400)".
nlohmann::json ParseJson(std::string_view text, std::string_view file);

}  // namespace Content

}  // namespace rr
