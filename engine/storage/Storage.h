#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

// The player's files. Every failure of the file system throws std::system_error naming the path.
namespace rr::Storage {

/// What tells one version of a file from another: which file it is on the disk, its size and
/// when it last changed. Another program replacing or rewriting the file changes it.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

/// The stamp of the regular file at the path, through symbolic links; nothing when there is none.
std::optional<FileStamp> StampOf(const std::string& path);

/// Makes the folder at the path, and the folders above it that are missing.
void MakeFolders(const std::string& path);

/// Whether a regular file exists at the path.
bool Exists(const std::string& path);

/// Whether a folder exists at the path.
bool IsFolder(const std::string& path);

/// Deletes the file at the path.
void Delete(const std::string& path);

/// Renames the file at the path to a free name beside it: the path, then `.suffix`, then `-2`,
/// `-3`... if that is taken. Returns the new path. A symbolic link at the path stays: the file it
/// leads to is the one moved.
std::string MoveAside(const std::string& path, const std::string& suffix);

/// A file refused for its size, before any of it was read.
class TooLargeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The whole content of the file at the path; throws TooLargeError, reading nothing, when the
/// file holds more than maxBytes. `stamp`, when given, receives the stamp of the file read.
std::vector<std::uint8_t> ReadAll(const std::string& path, std::size_t maxBytes,
                                  FileStamp* stamp = nullptr);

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
/// that killed writers left behind are removed. A symbolic link at the path stays: the file it
/// leads to is the one replaced. Returns the stamp of the file written. Throws
/// FolderNotFlushedError after the replacement when only the last step, flushing the folder,
/// fails.
FileStamp WriteAtomic(const std::string& path, std::span<const std::uint8_t> bytes);

/// A lock on a folder that one process at a time holds, until it ends or lets the lock go
/// (the file's lock, not the file: a killed holder never leaves it taken).
class FolderLock {
public:
    /// Takes the lock of the folder, through a file of the given name in it; nothing when another
    /// process holds it. Throws std::system_error when the lock file cannot be opened.
    static std::optional<FolderLock> Take(const std::string& folder, const std::string& name);
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    ~FolderLock();

private:
    explicit FolderLock(int fd) : _fd(fd) {}
    int _fd = -1;
};

}  // namespace rr::Storage
