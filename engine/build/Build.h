#pragma once

namespace rr {

/// Facts of the build this program was compiled as, which gate features: the debug tools,
/// the warnings of a misbuilt scene, the development breaks.
namespace Build {

/// Whether this is a development build (on unless built as Release; tests may switch it).
bool IsDevelopment();
void SetDevelopment(bool development);

/// Pauses play when a development environment is attached; never stops a release build.
void DevelopmentBreak();
/// How many development breaks were asked for (tests read it).
int DevelopmentBreakCount();

}  // namespace Build

}  // namespace rr
