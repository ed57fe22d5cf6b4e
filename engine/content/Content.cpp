/*
 * Turns content-relative names into paths and loads whole files as text or parsed JSON. ReadJson
 * goes through ReadText, which goes through PathOf, so a single folder string decides where every
 * read looks; a change of folder affects later reads only.
 */
#include "engine/content/Content.h"

#include <cstdio>
#include <filesystem>
#include <memory>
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
    // Built on the first call and then kept, so SetFolder's assignment replaces the default for
    // good.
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
    // Plain C files rather than streams: the streams' locale machinery is a tenth of the web
    // build's code.
    const std::string path = PathOf(file);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"),
                                                             std::fclose);
    if (!in)
        throw ContentError(std::string(file) + ": cannot open " + path);
    std::string text;
    char chunk[4096];
    std::size_t count = 0;
    // A count of zero means either end of file or a read error, so ferror has to tell them apart
    // after the loop.
    while ((count = std::fread(chunk, 1, sizeof chunk, in.get())) > 0)
        text.append(chunk, count);
    if (std::ferror(in.get()))
        throw ContentError(std::string(file) + ": cannot read " + path);
    return text;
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
