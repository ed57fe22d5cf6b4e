#pragma once

namespace rr::test {

/// While one lives, flushing a folder to the disk fails with an I/O error, as it can on a
/// failing disk; files still flush. The test programs' own fsync stands in for the system's
/// for this, and passes every other call through.
class FolderFlushFault {
public:
    FolderFlushFault();
    ~FolderFlushFault();
    FolderFlushFault(const FolderFlushFault&) = delete;
    FolderFlushFault& operator=(const FolderFlushFault&) = delete;
};

}  // namespace rr::test
