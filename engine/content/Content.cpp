#include "engine/content/Content.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/content/ContentError.h"

namespace rr::Content {
namespace {

std::string DefaultFolder() {
#if defined(__EMSCRIPTEN__)
    return "/content";  // where the page preloads the content package
#elif defined(RR_CONTENT_DIR)
    return RR_CONTENT_DIR;
#else
    return "content";
#endif
}

std::string& CurrentFolder() {
    static std::string folder = DefaultFolder();
    return folder;
}

}  // namespace

const std::string& Folder() {
    return CurrentFolder();
}

void SetFolder(std::string folder) {
    CurrentFolder() = std::move(folder);
}

std::string PathOf(std::string_view file) {
    return (std::filesystem::path(Folder()) / std::filesystem::path(file)).string();
}

std::string ReadText(std::string_view file) {
    const std::string path = PathOf(file);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ContentError(std::string(file) + ": cannot open " + path);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw ContentError(std::string(file) + ": cannot read " + path);
    return text.str();
}

nlohmann::json ReadJson(std::string_view file) {
    const std::string text = ReadText(file);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw ContentError(std::string(file) + ": not valid JSON: " + error.what());
    }
}

}  // namespace rr::Content
