/*
 * Checks Storage against real files in a temporary folder of each test's own. Most tests write
 * through Storage, read the bytes back and list the folder, so that a leftover temporary file
 * shows up as an extra name. Failures that a healthy disk does not give come from fault objects
 * that live for a scope. Forked children supply what one process cannot: the number of a process
 * that has ended, and a second taker for a lock.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

#include "engine/storage/Storage.h"
#include "tests/support/FolderFlushFault.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TempDir.h"

namespace rr {
namespace {

using ::testing::HasSubstr;

// One mebibyte, the largest file the reads below accept.
constexpr std::size_t kLimit = 1 << 20;

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// A set, because a directory is iterated in no fixed order. Subfolders are listed by name but not
// entered.
std::set<std::string> Names(const test::TempDir& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(Storage, WriteAtomicCreatesAndReplacesTheWholeFileAndLeavesNoTemporary) {
    test::TempDir dir;
    const std::string path = dir / "save.bin";
    Storage::WriteAtomic(path, Bytes("a longer first version"));
    // Shorter than the first version, so a write that merely overwrote the start of the file would
    // leave a tail behind.
    Storage::WriteAtomic(path, Bytes("second"));
    EXPECT_EQ(Storage::ReadAll(path, kLimit), Bytes("second"));
    EXPECT_EQ(Names(dir), std::set<std::string>{"save.bin"});
}

TEST(Storage, AFailedWriteKeepsThePreviousFileAndLeavesNoTemporary) {
    test::TempDir dir;
    const std::string path = dir / "save.bin";
    Storage::WriteAtomic(path, Bytes("old"));
    {
        // Confined to this block so that the checks after it run with the fault gone.
        test::FullDisk full;
        EXPECT_THROW(Storage::WriteAtomic(path, Bytes("a new version")), std::system_error);
    }
    EXPECT_EQ(Storage::ReadAll(path, kLimit), Bytes("old"));
    EXPECT_EQ(Names(dir), std::set<std::string>{"save.bin"});
}

TEST(Storage, AFolderThatCannotBeFlushedIsReportedAfterTheFileIsReplaced) {
    test::TempDir dir;
    const std::string path = dir / "save.bin";
    Storage::WriteAtomic(path, Bytes("old"));
    test::FolderFlushFault fault;
    // This error differs from the other write failures: the new contents are already in place when
    // it is thrown, so a caller must not take it to mean that the old file is still there.
    EXPECT_THROW(Storage::WriteAtomic(path, Bytes("new")), Storage::FolderNotFlushedError);
    EXPECT_EQ(Storage::ReadAll(path, kLimit), Bytes("new"));
}

TEST(Storage, TemporaryFilesOfWritersThatAreGoneAreRemovedAtTheNextWrite) {
    test::TempDir dir;
    // The child exits at once and is waited for, which leaves a process number that no longer
    // belongs to a running process.
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string own = std::to_string(::getpid());
    // Names the clean-up must leave alone. Process 1 runs as long as the system does, and the
    // other three do not fit the pattern of this file's temporaries: another base name, no dash
    // after "tmp", and no process number.
    const std::set<std::string> kept = {"save.bin.tmp-1-0",  // a writer still running
                                        "other.bin.tmp", "save.bin.tmpfile", "save.bin.tmp-x-1"};
    for (const std::string& name : kept)
        std::ofstream(dir / name) << "x";
    // Names it must remove: one without a number, one of the ended child, and one with the test's
    // own number, which counts as stale although that process is running.
    const std::vector<std::string> stale = {"save.bin.tmp",  // the one name of earlier versions
                                            "save.bin.tmp-" + std::to_string(gone) + "-0",
                                            "save.bin.tmp-" + own + "-9"};
    for (const std::string& name : stale)
        std::ofstream(dir / name) << "x";

    Storage::WriteAtomic(dir / "save.bin", Bytes("new"));
    std::set<std::string> expected = kept;
    expected.insert("save.bin");
    EXPECT_EQ(Names(dir), expected);
}

TEST(Storage, ReadAllRefusesAFileLargerThanItsLimitWithoutReadingIt) {
    test::TempDir dir;
    const std::string path = dir / "huge.bin";
    // Two gigabytes that take no room on the disk.
    std::ofstream{path};
    std::filesystem::resize_file(path, 2'000'000'000);
    // A try block instead of EXPECT_THROW, because the message is checked too: it has to name the
    // file and its size.
    try {
        Storage::ReadAll(path, kLimit);
        ADD_FAILURE() << "read";
    } catch (const Storage::TooLargeError& error) {
        EXPECT_THAT(error.what(), HasSubstr("huge.bin holds 2000000000 bytes, more than the"));
    }
    // The limit is inclusive: a file of exactly that many bytes is still read.
    std::filesystem::resize_file(path, kLimit);
    EXPECT_EQ(Storage::ReadAll(path, kLimit).size(), kLimit);
}

TEST(Storage, MoveAsideTakesTheFirstFreeNameBesideTheFile) {
    test::TempDir dir;
    const std::string path = dir / "save.bin";
    // The file is made anew in each round, because the move takes it away. The first round gets
    // the plain suffix, the second finds that name taken and gets "-2".
    for (const char* text : {"first", "second"}) {
        std::ofstream(path) << text;
        Storage::MoveAside(path, "damaged");
    }
    EXPECT_EQ(Names(dir), (std::set<std::string>{"save.bin.damaged", "save.bin.damaged-2"}));
    EXPECT_EQ(Storage::ReadAll(dir / "save.bin.damaged-2", kLimit), Bytes("second"));
    // Both files have been moved by now, so there is nothing left to move.
    EXPECT_THROW(Storage::MoveAside(path, "damaged"), std::system_error);
}

TEST(Storage, ExistsDeleteAndReadAllReportMissingFiles) {
    test::TempDir dir;
    const std::string path = dir / "file";
    EXPECT_FALSE(Storage::Exists(path));
    EXPECT_FALSE(Storage::Exists(dir.Path().string()));  // a folder is not a file
    EXPECT_TRUE(Storage::IsFolder(dir.Path().string()));
    EXPECT_THROW(Storage::ReadAll(path, kLimit), std::system_error);
    EXPECT_THROW(Storage::Delete(path), std::system_error);
    // WriteAtomic does not create the missing parent folder; MakeFolders is there for that.
    EXPECT_THROW(Storage::WriteAtomic(dir / "missing/file", Bytes("x")), std::system_error);

    // An empty file counts as existing and reads as no bytes, unlike a missing one, which throws.
    std::ofstream(path) << "";
    EXPECT_TRUE(Storage::Exists(path));
    EXPECT_FALSE(Storage::IsFolder(path));
    EXPECT_TRUE(Storage::ReadAll(path, kLimit).empty());
    Storage::Delete(path);
    EXPECT_FALSE(Storage::Exists(path));
}

TEST(Storage, AWriteThroughSymbolicLinksKeepsThemAndReplacesTheFileTheyLeadTo) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "elsewhere");
    const std::string target = dir / "elsewhere/save.bin";
    std::ofstream(target) << "old";
    // A relative link to a link: both stay, the file at the end of them is replaced.
    std::filesystem::create_symlink("elsewhere/save.bin", dir / "middle");
    // The chain is now save.bin to middle to elsewhere/save.bin.
    std::filesystem::create_symlink("middle", dir / "save.bin");
    const Storage::FileStamp written = Storage::WriteAtomic(dir / "save.bin", Bytes("new"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "save.bin"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "middle"));
    EXPECT_EQ(Storage::ReadAll(target, kLimit), Bytes("new"));
    // The stamp is also taken through the links, from the file at their end.
    EXPECT_EQ(Storage::StampOf(dir / "save.bin"), written);
    EXPECT_EQ(Names(dir), (std::set<std::string>{"elsewhere", "middle", "save.bin"}));

    // Moving aside moves the file too, not the link; a link to nothing is written through.
    const std::string aside = Storage::MoveAside(dir / "save.bin", "damaged");
    // The new name lies beside the real file in "elsewhere", not beside the link. Both links
    // remain and now lead to nothing, which is the state the next write starts from.
    EXPECT_EQ(aside, target + ".damaged");
    Storage::WriteAtomic(dir / "save.bin", Bytes("again"));
    EXPECT_EQ(Storage::ReadAll(target, kLimit), Bytes("again"));

    // A link to itself has no file at its end, so the write must give up with an error instead of
    // following it forever.
    std::filesystem::create_symlink("loop", dir / "loop");
    EXPECT_THROW(Storage::WriteAtomic(dir / "loop", Bytes("x")), std::system_error);
}

TEST(Storage, AStampTellsTheFileReadOrWrittenFromOneReplacedOrRewritten) {
    test::TempDir dir;
    const std::string path = dir / "save.bin";
    EXPECT_EQ(Storage::StampOf(path), std::nullopt);
    const Storage::FileStamp written = Storage::WriteAtomic(path, Bytes("mine"));
    Storage::FileStamp read;
    // The optional third argument receives the stamp of the file that was read.
    Storage::ReadAll(path, kLimit, &read);
    EXPECT_EQ(read, written);
    EXPECT_EQ(Storage::StampOf(path), written);
    // Another program renames its own file over it, or rewrites it where it is.
    std::ofstream(dir / "theirs") << "mine";
    // The contents are the same four bytes, so a stamp built from size or contents alone would not
    // notice the replacement.
    std::filesystem::rename(dir / "theirs", path);
    EXPECT_NE(Storage::StampOf(path), written);
    const Storage::FileStamp again = Storage::WriteAtomic(path, Bytes("mine"));
    // Truncating keeps the same file under the name, unlike the rename above; here the size
    // changes from 4 bytes to 14.
    std::ofstream(path, std::ios::trunc) << "theirs, longer";
    EXPECT_NE(Storage::StampOf(path), again);
    EXPECT_EQ(Storage::StampOf(dir.Path().string()), std::nullopt);  // a folder has none
}

TEST(Storage, MakeFoldersMakesEveryMissingFolderOnTheWay) {
    test::TempDir dir;
    Storage::MakeFolders(dir / "a/b/c");
    Storage::MakeFolders(dir / "a/b/c");  // already there
    EXPECT_TRUE(Storage::IsFolder(dir / "a/b/c"));
    std::ofstream(dir / "file") << "x";
    // A regular file stands where a folder is needed, so this cannot succeed, whereas an existing
    // folder is accepted.
    EXPECT_THROW(Storage::MakeFolders(dir / "file/sub"), std::system_error);
}

TEST(Storage, AFolderLockIsHeldByOneTakerAtATimeAndFreedWhenItGoes) {
    test::TempDir dir;
    // The lock lasts as long as this object. A lock held elsewhere gives an empty result, while a
    // folder that is missing throws.
    std::optional<Storage::FolderLock> first = Storage::FolderLock::Take(dir.Path(), "app.lock");
    ASSERT_TRUE(first);
    EXPECT_FALSE(Storage::FolderLock::Take(dir.Path(), "app.lock"));
    // Another process is refused as well.
    const pid_t other = ::fork();
    // The child reports through its exit code: 0 when refused, 1 when it got the lock. It leaves
    // by _exit so that the test's destructors and the rest of the test program do not run a second
    // time in the child.
    if (other == 0)
        ::_exit(Storage::FolderLock::Take(dir.Path(), "app.lock") ? 1 : 0);
    int status = 0;
    ::waitpid(other, &status, 0);
    // The first half rules out a child that was ended by a signal, for which the exit code means
    // nothing.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    first.reset();
    // The lock taken here is a temporary, released again at the end of the statement.
    EXPECT_TRUE(Storage::FolderLock::Take(dir.Path(), "app.lock"));
    EXPECT_THROW(Storage::FolderLock::Take(dir / "missing", "app.lock"), std::system_error);
}

}  // namespace
}  // namespace rr
