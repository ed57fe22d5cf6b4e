// Writers of the storage killed at random moments, alone and two at once. The moments come from
// a seeded generator; how far a writer has got by then is up to the machine, and whatever it is,
// the file must hold exactly one whole record.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "engine/storage/Storage.h"
#include "tests/support/TempDir.h"

namespace rr {
namespace {

using Bytes = std::vector<std::uint8_t>;

/// Records of a save file's sizes, told apart by every byte.
const Bytes kFirst(2281, 'a');
const Bytes kSecond(3386, 'b');

/// A process that writes the records in turn until it is killed.
pid_t StartWriter(const std::string& path, std::vector<Bytes> records) {
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    for (std::size_t i = 0;; ++i) {
        try {
            Storage::WriteAtomic(path, records[i % records.size()]);
        } catch (const std::exception&) {
        }
    }
}

/// Lets the time pass without sleeping: the writers run meanwhile.
void Wait(std::chrono::microseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
    }
}

struct Tally {
    int kills = 0;
    int lost = 0;
    int corrupt = 0;

    void Kill(pid_t pid) {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        kills += WIFSIGNALED(status) ? 1 : 0;
    }
    void Check(const std::string& path) {
        if (!Storage::Exists(path)) {
            ++lost;
            return;
        }
        const Bytes held = Storage::ReadAll(path, 1 << 20);
        corrupt += held == kFirst || held == kSecond ? 0 : 1;
    }
    void Report(const char* what) {
        std::printf("%s: %d kills, %d lost, %d corrupt\n", what, kills, lost, corrupt);
        ::testing::Test::RecordProperty("kills", kills);
        EXPECT_EQ(lost, 0);
        EXPECT_EQ(corrupt, 0);
    }
};

std::size_t FilesIn(const test::TempDir& dir) {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(dir.Path()), {}));
}

TEST(StorageCrash, AWriterKilledAtAnyMomentLeavesOneWholeRecordOrTheOther) {
    test::TempDir dir;
    const std::string path = dir / "save.bin";
    Storage::WriteAtomic(path, kFirst);
    std::mt19937 random(8);
    std::uniform_int_distribution<int> moment(0, 4000);
    Tally tally;
    for (int round = 0; round < 300; ++round) {
        const pid_t writer = StartWriter(path, {kFirst, kSecond});
        Wait(std::chrono::microseconds(moment(random)));
        tally.Kill(writer);
        tally.Check(path);
    }
    tally.Report("one writer");
    EXPECT_EQ(tally.kills, 300);
    // The next write clears away what the killed writers left.
    Storage::WriteAtomic(path, kSecond);
    EXPECT_EQ(FilesIn(dir), 1u);
}

TEST(StorageCrash, TwoWritersAtOnceLeaveOneWholeRecordOrTheOther) {
    test::TempDir dir;
    const std::string path = dir / "save.bin";
    Storage::WriteAtomic(path, kFirst);
    std::mt19937 random(9);
    std::uniform_int_distribution<int> moment(0, 4000);
    Tally tally;
    for (int round = 0; round < 150; ++round) {
        const pid_t first = StartWriter(path, {kFirst});
        const pid_t second = StartWriter(path, {kSecond});
        Wait(std::chrono::microseconds(moment(random)));
        tally.Kill(first);
        tally.Kill(second);
        tally.Check(path);
    }
    tally.Report("two writers");
    Storage::WriteAtomic(path, kSecond);
    EXPECT_EQ(FilesIn(dir), 1u);
}

}  // namespace
}  // namespace rr
