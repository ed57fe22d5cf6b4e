/*
 * Defines the version string Application objects start with, defaulting to "0.1.0".
 */
#include "engine/app/Application.h"

#ifndef RR_VERSION
#define RR_VERSION "0.1.0"
#endif

namespace rr {

const char* const Application::kBuildVersion = RR_VERSION;

}  // namespace rr
