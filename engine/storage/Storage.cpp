#include "engine/storage/Storage.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <system_error>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rr::Storage {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path);
}

/// Closes a descriptor on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0)
            ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return _fd; }
    /// Closes now, so that a failing close can be reported.
    bool Close() {
        const int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

std::string Folder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

FileStamp StampFrom(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 0)),
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

/// Where a chain of symbolic links at the path ends: the file a write through them replaces.
std::string FollowLinks(const std::string& path) {
    std::string at = path;
    // As many steps as the system itself follows before it calls a chain a loop.
    for (int step = 0; step < 40; ++step) {
        struct stat info {};
        if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return at;
        std::string target(static_cast<std::size_t>(info.st_size) + 256, '\0');
        const ssize_t length = ::readlink(at.c_str(), target.data(), target.size());
        if (length < 0)
            Fail("cannot follow the link", at);
        target.resize(static_cast<std::size_t>(length));
        at = target.front() == '/' ? target : Folder(at) + "/" + target;
    }
    errno = ELOOP;
    Fail("cannot follow the links of", path);
}

bool IsPresent(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// A temporary file is named after its target, the writer's process and a count of that
// process's writes: "save.bin.tmp-1234-7".
const std::string kTemporaryMark = ".tmp";

std::string TemporaryName(const std::string& path) {
    static std::atomic<unsigned> writes{0};
    return path + kTemporaryMark + "-" + std::to_string(::getpid()) + "-" +
           std::to_string(writes++);
}

bool IsRunning(long pid) {
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

/// Whether a name in the target's folder is a temporary file of the target that nobody is
/// writing: one of this process (it writes one file at a time and has none open now), one of
/// a process that is gone, or the single fixed name of earlier versions.
bool IsStaleTemporary(const std::string& name, const std::string& target) {
    const std::string prefix = target + kTemporaryMark;
    if (name.compare(0, prefix.size(), prefix) != 0)
        return false;
    if (name.size() == prefix.size())
        return true;
    if (name[prefix.size()] != '-')
        return false;
    char* end = nullptr;
    const long pid = std::strtol(name.c_str() + prefix.size() + 1, &end, 10);
    if (end == name.c_str() + prefix.size() + 1 || *end != '-' || pid <= 0)
        return false;
    return pid == ::getpid() || !IsRunning(pid);
}

/// Removes what killed writers of the target left behind; a folder that cannot be listed or
/// a file that cannot be removed is left as it is.
void RemoveStaleTemporaries(const std::string& path) {
    const std::string folder = Folder(path);
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return;
    const std::string target = BaseName(path);
    while (const dirent* entry = ::readdir(listing)) {
        if (IsStaleTemporary(entry->d_name, target))
            ::unlink((folder + "/" + entry->d_name).c_str());
    }
    ::closedir(listing);
}

}  // namespace

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return StampFrom(info);
}

void MakeFolders(const std::string& path) {
    if (path.empty() || IsFolder(path))
        return;
    const std::string parent = Folder(path);
    if (parent != path)
        MakeFolders(parent);
    if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
        Fail("cannot make the folder", path);
}

bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void Delete(const std::string& path) {
    if (::unlink(path.c_str()) != 0)
        Fail("cannot delete", path);
}

std::string MoveAside(const std::string& linkOrPath, const std::string& suffix) {
    const std::string path = FollowLinks(linkOrPath);
    std::string aside = path + "." + suffix;
    for (int n = 2; IsPresent(aside); ++n)
        aside = path + "." + suffix + "-" + std::to_string(n);
    if (::rename(path.c_str(), aside.c_str()) != 0)
        Fail("cannot move aside", path);
    return aside;
}

std::vector<std::uint8_t> ReadAll(const std::string& path, std::size_t maxBytes, FileStamp* stamp) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0)
        Fail("cannot open", path);
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        Fail("cannot read", path);
    if (stamp)
        *stamp = StampFrom(info);
    const auto size = static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 0));
    const std::string limit = " than the " + std::to_string(maxBytes) + " bytes it may hold";
    if (size > maxBytes)
        throw TooLargeError(path + " holds " + std::to_string(size) + " bytes, more" + limit);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    std::uint8_t buffer[64 * 1024];
    while (true) {
        const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            Fail("cannot read", path);
        if (count == 0)
            break;
        // A file that grows while it is read is held to the same bound.
        if (bytes.size() + static_cast<std::size_t>(count) > maxBytes)
            throw TooLargeError(path + " holds more" + limit);
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    return bytes;
}

FileStamp WriteAtomic(const std::string& linkOrPath, std::span<const std::uint8_t> bytes) {
    // Renaming over a link would replace the link; the file it leads to is the save.
    const std::string path = FollowLinks(linkOrPath);
    RemoveStaleTemporaries(path);
    // A name of this write's own, created exclusively: two writers never share one.
    const std::string temporary = TemporaryName(path);
    Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (file.Get() < 0)
        Fail("cannot create", temporary);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(file.Get(), bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            const int error = errno;
            ::unlink(temporary.c_str());
            errno = error;
            Fail("cannot write", temporary);
        }
        written += static_cast<std::size_t>(count);
    }
    // The data must be on the disk before the rename makes it the save; otherwise a power
    // cut could leave a renamed but empty file.
    struct stat writtenInfo {};
    if (::fsync(file.Get()) != 0 || ::fstat(file.Get(), &writtenInfo) != 0 || !file.Close()) {
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        Fail("cannot flush", temporary);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        Fail("cannot replace", path);
    }
#ifndef __EMSCRIPTEN__
    // Flushing the folder makes the rename itself survive a power cut.
    Descriptor folder(::open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0 || ::fsync(folder.Get()) != 0) {
        throw FolderNotFlushedError(errno, std::generic_category(),
                                    "replaced, but cannot flush the folder of " + path);
    }
#endif
    return StampFrom(writtenInfo);
}

std::optional<FolderLock> FolderLock::Take(const std::string& folder, const std::string& name) {
    const std::string path = folder + "/" + name;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        Fail("cannot open the lock", path);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return std::nullopt;
        errno = error;
        Fail("cannot lock", path);
    }
    return FolderLock(fd);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (_fd >= 0)
            ::close(_fd);
        _fd = std::exchange(other._fd, -1);
    }
    return *this;
}

FolderLock::~FolderLock() {
    if (_fd >= 0)
        ::close(_fd);
}

}  // namespace rr::Storage
