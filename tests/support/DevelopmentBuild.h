#pragma once
#include "engine/build/Build.h"

namespace rr::test {

/// A development build (or not) for as long as it lives, whatever the build being tested is:
/// the debug tools and development breaks are gated at run time, so a test of them runs in a
/// player's (Release) build too. The flag goes back to what it was.
struct DevelopmentBuild {
    explicit DevelopmentBuild(bool on = true) : was(Build::IsDevelopment()) {
        Build::SetDevelopment(on);
    }
    ~DevelopmentBuild() { Build::SetDevelopment(was); }
    DevelopmentBuild(const DevelopmentBuild&) = delete;
    DevelopmentBuild& operator=(const DevelopmentBuild&) = delete;
    bool was;
};

}  // namespace rr::test
