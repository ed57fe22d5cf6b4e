/*
 * Makes an empty folder for one test and removes it again; the process id and the counter keep the
 * folders of parallel runs and of one test apart.
 */
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>

namespace rr::test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    // Parameterized tests have slashes in their names, which would make nested folders.
    for (char& c : name) {
        if (c == '/')
            c = '_';
    }
    path_ = std::filesystem::temp_directory_path() / ("runway-rope-" + std::to_string(::getpid()) +
                                                      "-" + std::to_string(counter++) + "-" + name);
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace rr::test
