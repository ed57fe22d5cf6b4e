#pragma once
#include "engine/log/Log.h"

namespace rr::test {

/// A development build (or not) for as long as it lives, whatever the build being tested is:
/// the debug tools and development breaks are gated at run time, so a test of them runs in a
/// player's (Release) build too. The flag goes back to what it was.
struct DevelopmentBuild {
    explicit DevelopmentBuild(bool on = true) : was(Log::IsDevelopmentBuild()) {
        Log::SetDevelopmentBuild(on);
    }
    ~DevelopmentBuild() { Log::SetDevelopmentBuild(was); }
    DevelopmentBuild(const DevelopmentBuild&) = delete;
    DevelopmentBuild& operator=(const DevelopmentBuild&) = delete;
    bool was;
};

}  // namespace rr::test
