#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/storage/Storage.h"
#include "tests/support/TempDir.h"

namespace rr {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(Storage, WriteAtomicCreatesAndReplacesTheWholeFileAndLeavesNoTemporary) {
    test::TempDir dir;
    const std::string path = dir / "save.bin";
    Storage::WriteAtomic(path, Bytes("a longer first version"));
    Storage::WriteAtomic(path, Bytes("second"));
    EXPECT_EQ(Storage::ReadAll(path), Bytes("second"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(Storage, AFailedWriteKeepsThePreviousFile) {
    test::TempDir dir;
    const std::string path = dir / "save.bin";
    Storage::WriteAtomic(path, Bytes("old"));
    // A folder where the temporary file must go makes the write fail before the rename.
    std::filesystem::create_directory(path + ".tmp");
    EXPECT_THROW(Storage::WriteAtomic(path, Bytes("new")), std::system_error);
    EXPECT_EQ(Storage::ReadAll(path), Bytes("old"));
}

TEST(Storage, ExistsDeleteAndReadAllReportMissingFiles) {
    test::TempDir dir;
    const std::string path = dir / "file";
    EXPECT_FALSE(Storage::Exists(path));
    EXPECT_FALSE(Storage::Exists(dir.Path().string()));  // a folder is not a file
    EXPECT_THROW(Storage::ReadAll(path), std::system_error);
    EXPECT_THROW(Storage::Delete(path), std::system_error);
    EXPECT_THROW(Storage::WriteAtomic(dir / "missing/file", Bytes("x")), std::system_error);

    std::ofstream(path) << "";
    EXPECT_TRUE(Storage::Exists(path));
    EXPECT_TRUE(Storage::ReadAll(path).empty());
    Storage::Delete(path);
    EXPECT_FALSE(Storage::Exists(path));
}

}  // namespace
}  // namespace rr
