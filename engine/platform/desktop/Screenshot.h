#pragma once
#include <string>

namespace rr {

/// Writes the bound framebuffer's colour (RGBA, `width` x `height` pixels from the origin) to a
/// PNG file, top row first. Returns false, and logs why, when the file cannot be written.
bool WriteScreenshot(const std::string& path, int width, int height);

}  // namespace rr
