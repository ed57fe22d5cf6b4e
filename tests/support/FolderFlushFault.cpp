#include "tests/support/FolderFlushFault.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>

namespace {

std::atomic<bool> failFolders{false};

}  // namespace

// Linked into the test program, this fsync is the one that the code under test calls.
extern "C" int fsync(int fd) {
    struct stat info {};
    if (failFolders && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace rr::test {

FolderFlushFault::FolderFlushFault() {
    failFolders = true;
}

FolderFlushFault::~FolderFlushFault() {
    failFolders = false;
}

}  // namespace rr::test
