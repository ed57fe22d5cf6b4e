/*
 * Tests Storage on real files in a temporary folder, with FullDisk and FolderFlushFault bringing
 * about failures while they are in scope. After a WriteAtomic the tests look at two things:
 * whether the target holds the old or the new bytes whole, and which other names remain in the
 * folder. Leftover temporary files are told apart by the target name and process id in their own
 * names.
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

// The largest size ReadAll may read in these tests, 1048576 bytes.
constexpr std::size_t kLimit = 1 << 20;

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Names without their folder, in a set because directory_iterator yields entries in no fixed
// order.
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
    // Shorter than the first text on purpose: writing over the old bytes in place would leave "er
    // first version" behind it.
    Storage::WriteAtomic(path, Bytes("second"));
    EXPECT_EQ(Storage::ReadAll(path, kLimit), Bytes("second"));
    EXPECT_EQ(Names(dir), std::set<std::string>{"save.bin"});
}

TEST(Storage, AFailedWriteKeepsThePreviousFileAndLeavesNoTemporary) {
    test::TempDir dir;
    const std::string path = dir / "save.bin";
    Storage::WriteAtomic(path, Bytes("old"));
    {
        // Lives in its own scope, so the fault is over before the file and folder are checked.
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
    // Unlike after a failed write, a caller that catches this error finds the new bytes in place.
    // What it lacks is the assurance that the folder's entry for them survives a power loss.
    EXPECT_THROW(Storage::WriteAtomic(path, Bytes("new")), Storage::FolderNotFlushedError);
    EXPECT_EQ(Storage::ReadAll(path, kLimit), Bytes("new"));
}

TEST(Storage, TemporaryFilesOfWritersThatAreGoneAreRemovedAtTheNextWrite) {
    test::TempDir dir;
    // A child that exits at once and has been waited for leaves a process id that belongs to no
    // running process. It leaves through _exit so that it does not run the exit handlers inherited
    // from the test process.
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string own = std::to_string(::getpid());
    // Process 1 runs as long as the system does. The other names do not fit the pattern: another
    // target, more letters right after tmp, or an x where the process id belongs.
    const std::set<std::string> kept = {"save.bin.tmp-1-0",  // a writer still running
                                        "other.bin.tmp", "save.bin.tmpfile", "save.bin.tmp-x-1"};
    for (const std::string& name : kept)
        std::ofstream(dir / name) << "x";
    // The third name carries the id of this very process, so a running process alone is no reason
    // to keep a file.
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
    try {
        Storage::ReadAll(path, kLimit);
        // Reached only when ReadAll returns, so a missing exception fails the test too. The try
        // block stands in for EXPECT_THROW to get at the message.
        ADD_FAILURE() << "read";
    } catch (const Storage::TooLargeError& error) {
        EXPECT_THAT(error.what(), HasSubstr("huge.bin holds 2000000000 bytes, more than the"));
    }
    // A file of exactly the limit is still read; only a larger one is refused.
    std::filesystem::resize_file(path, kLimit);
    EXPECT_EQ(Storage::ReadAll(path, kLimit).size(), kLimit);
}

TEST(Storage, MoveAsideTakesTheFirstFreeNameBesideTheFile) {
    test::TempDir dir;
    const std::string path = dir / "save.bin";
    // The first round takes save.bin.damaged. The second finds that name in use and goes on to
    // save.bin.damaged-2, so the earlier copy is not overwritten.
    for (const char* text : {"first", "second"}) {
        std::ofstream(path) << text;
        Storage::MoveAside(path, "damaged");
    }
    EXPECT_EQ(Names(dir), (std::set<std::string>{"save.bin.damaged", "save.bin.damaged-2"}));
    EXPECT_EQ(Storage::ReadAll(dir / "save.bin.damaged-2", kLimit), Bytes("second"));
    // Both rounds have moved save.bin away, and a missing file is an error here, not a silent
    // success.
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
    // WriteAtomic does not create missing folders on the way to the file.
    EXPECT_THROW(Storage::WriteAtomic(dir / "missing/file", Bytes("x")), std::system_error);

    std::ofstream(path) << "";
    EXPECT_TRUE(Storage::Exists(path));
    EXPECT_FALSE(Storage::IsFolder(path));
    // An empty file gives no bytes and no error, which tells it apart from a missing one.
    EXPECT_TRUE(Storage::ReadAll(path, kLimit).empty());
    Storage::Delete(path);
    EXPECT_FALSE(Storage::Exists(path));
}

}  // namespace
}  // namespace rr
