/*
 * Finds, reads and parses files under one process-wide content folder. ReadJson passes the text
 * from ReadText to ParseJson, which walks it twice: JsonChecker first looks for faults it can tie
 * to a field, then the ordinary parser builds the document. Failures to read or parse are thrown
 * as ContentError with the file's name in front.
 */
#include "engine/content/Content.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/content/ContentError.h"

namespace rr::Content {
namespace {

std::string DefaultFolder() {
#if defined(RR_CONTENT_DIR)
    return RR_CONTENT_DIR;  // headless builds, native or under node, read the source tree's
#elif defined(__EMSCRIPTEN__)
    return "/content";  // where the page preloads the content package
#else
    return "content";
#endif
}

// Being local to the function, the folder is set up on first use, so code that runs during static
// initialisation can ask for it too.
std::string& CurrentFolder() {
    static std::string folder = DefaultFolder();
    return folder;
}

/// Walks a JSON text without building it, for what the DOM parser lets through: a key given
/// twice in one object, where it would keep the last, and the field where parsing stops.
class JsonChecker {
public:
    using Json = nlohmann::json;

    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(Json::number_integer_t) { return Value(); }
    bool number_unsigned(Json::number_unsigned_t) { return Value(); }
    bool number_float(Json::number_float_t, const Json::string_t&) { return Value(); }
    bool string(Json::string_t&) { return Value(); }
    bool binary(Json::binary_t&) { return Value(); }
    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    // The parser calls this before the key's value, so level.key names the field for any error
    // inside that value. Returning false ends the walk.
    bool key(Json::string_t& name) {
        Level& level = _levels.back();
        level.key = name;
        if (!level.keys.insert(name).second) {
            _error = Where() + "given twice";
            return false;
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string& token,
                     const nlohmann::detail::exception& error) {
        // The overflow's error names neither the field nor anything but the digits.
        if (error.id == 406) {
            // The number that overflowed never reached Value(), so its place is counted here: in
            // [1, 2, 1e400] the index goes from 1 to 2, and the message says [2].
            if (!_levels.empty() && !_levels.back().isObject)
                ++_levels.back().index;
            _error = Where() + "number out of range (" + token + ")";
        } else {
            _error = std::string("not valid JSON: ") + error.what();
        }
        return false;
    }

    const std::string& Error() const { return _error; }

private:
    // One object or array that is still open. An object uses the key and the set of keys seen; an
    // array uses the index, which starts at -1 so that its first element becomes 0.
    struct Level {
        bool isObject = false;
        std::string key;
        long index = -1;
        std::set<std::string> keys;
    };

    bool Value() {
        if (!_levels.empty() && !_levels.back().isObject)
            ++_levels.back().index;
        return true;
    }
    bool Open(bool isObject) {
        // The new object or array is itself an element of the level around it, so it is counted
        // there before its own level is pushed.
        Value();
        _levels.push_back(Level{isObject, {}, -1, {}});
        return true;
    }
    bool Close() {
        _levels.pop_back();
        return true;
    }

    /// "dressDatas[2].minPrice: ", as JsonField names fields; empty at the root.
    std::string Where() const {
        std::string path;
        for (const Level& level : _levels) {
            if (level.isObject)
                path += (path.empty() ? "" : ".") + level.key;
            else
                path += "[" + std::to_string(level.index) + "]";
        }
        return path.empty() ? path : path + ": ";
    }

    std::vector<Level> _levels;
    std::string _error;
};

}  // namespace

const std::string& Folder() {
    return CurrentFolder();
}

void SetFolder(std::string folder) {
    CurrentFolder() = std::move(folder);
}

std::string PathOf(std::string_view file) {
    // Joining with an absolute path would drop the folder, which is why IsFile and ReadText check
    // StaysInside first.
    return (std::filesystem::path(Folder()) / std::filesystem::path(file)).string();
}

bool StaysInside(std::string_view file) {
    const std::filesystem::path path(file);
    // A root name is tested apart because a Windows path such as "C:x" has one without being
    // absolute.
    if (file.empty() || path.is_absolute() || path.has_root_name())
        return false;
    for (const std::filesystem::path& step : path) {
        // Any ".." step is refused, even in "a/../b", which would end up inside the folder.
        if (step == "..")
            return false;
    }
    return true;
}

bool IsFile(std::string_view file) {
    std::error_code error;
    // With the error code passed in, a failed lookup gives false instead of throwing.
    return StaysInside(file) && std::filesystem::is_regular_file(PathOf(file), error);
}

std::string ReadText(std::string_view file) {
    if (!StaysInside(file))
        throw ContentError(std::string(file) + ": the path leaves the content folder");
    // Plain C files rather than streams: the streams' locale machinery is a tenth of the web
    // build's code.
    const std::string path = PathOf(file);
    // The pointer closes the file on every way out, the throw below included.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"),
                                                             std::fclose);
    if (!in)
        throw ContentError(std::string(file) + ": cannot open " + path);
    std::string text;
    char chunk[4096];
    std::size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof chunk, in.get())) > 0)
        text.append(chunk, count);
    // fread returns 0 both at the end and on failure; only ferror tells a complete text from a cut
    // one.
    if (std::ferror(in.get()))
        throw ContentError(std::string(file) + ": cannot read " + path);
    return text;
}

nlohmann::json ReadJson(std::string_view file) {
    return ParseJson(ReadText(file), file);
}

nlohmann::json ParseJson(std::string_view text, std::string_view file) {
    JsonChecker checker;
    if (!nlohmann::json::sax_parse(text, &checker))
        throw ContentError(std::string(file) + ": " + checker.Error());
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw ContentError(std::string(file) + ": not valid JSON: " + error.what());
    }
}

}  // namespace rr::Content
