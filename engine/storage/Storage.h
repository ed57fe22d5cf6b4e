#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

// The player's files. Every failure of the file system throws std::system_error naming the path.
namespace rr::Storage {

/// Whether a regular file exists at the path.
bool Exists(const std::string& path);

/// Whether a folder exists at the path.
bool IsFolder(const std::string& path);

/// Deletes the file at the path.
void Delete(const std::string& path);

/// Renames the file at the path to a free name beside it: the path, then `.suffix`, then `-2`,
/// `-3`... if that is taken. Returns the new path.
std::string MoveAside(const std::string& path, const std::string& suffix);

/// A file refused for its size, before any of it was read.
class TooLargeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The whole content of the file at the path; throws TooLargeError, reading nothing, when the
/// file holds more than maxBytes.
std::vector<std::uint8_t> ReadAll(const std::string& path, std::size_t maxBytes);

/// The file has replaced its target, but the folder could not be flushed, so a power cut soon
/// after could still undo the replacement. Nothing is lost otherwise.
class FolderNotFlushedError : public std::system_error {
public:
    using std::system_error::system_error;
};

/// Replaces the file at the path with the bytes, atomically: they go to a temporary file of
/// this write's own in the same folder, are flushed to the disk, and the temporary file is
/// renamed over the target. A crash at any moment leaves either the old file or the new one,
/// never a part of one; of two writers at once, the last complete rename wins. Temporary files
/// that killed writers left behind are removed. Throws FolderNotFlushedError after the
/// replacement when only the last step, flushing the folder, fails.
void WriteAtomic(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace rr::Storage
