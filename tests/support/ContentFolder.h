#pragma once
#include <fstream>
#include <string>

#include "engine/content/Content.h"
#include "tests/support/TempDir.h"

namespace rr::test {

/// A fresh folder that is the content folder while it lives; the previous one comes back after,
/// also when a test stops early.
class ContentFolder {
public:
    ContentFolder() : _previous(Content::Folder()) { Content::SetFolder(_dir.Path().string()); }
    ~ContentFolder() { Content::SetFolder(_previous); }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    /// Writes a content file of these bytes.
    void Write(const std::string& file, const std::string& bytes) const {
        std::ofstream(_dir / file, std::ios::binary) << bytes;
    }

private:
    TempDir _dir;
    std::string _previous;
};

}  // namespace rr::test
