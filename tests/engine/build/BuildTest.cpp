/*
 * Checks that a development break does nothing in a release build and is counted in a development
 * one.
 */
#include <gtest/gtest.h>

#include "engine/build/Build.h"

namespace rr {
namespace {

TEST(Build, DevelopmentBreakNeverStopsAReleaseBuild) {
    const bool wasDevelopment = Build::IsDevelopment();
    // The count is shared by the whole process, so only its change is checked.
    const int before = Build::DevelopmentBreakCount();
    Build::SetDevelopment(false);
    Build::DevelopmentBreak();
    EXPECT_EQ(Build::DevelopmentBreakCount(), before);
    Build::SetDevelopment(true);
    Build::DevelopmentBreak();  // no debugger attached: counted, nothing stops
    EXPECT_EQ(Build::DevelopmentBreakCount(), before + 1);
    Build::SetDevelopment(wasDevelopment);
}

}  // namespace
}  // namespace rr
