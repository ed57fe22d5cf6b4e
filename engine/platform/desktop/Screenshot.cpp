/*
 * Reads the current framebuffer back from the GPU and encodes it as a PNG, so the GL context must
 * be current and the picture not yet swapped away.
 */
#include "engine/platform/desktop/Screenshot.h"

#include <vector>

#include <GLES3/gl3.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/log/Log.h"

namespace rr {

bool WriteScreenshot(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Screenshot skipped: the framebuffer is empty");
        return false;
    }
    // Widened before multiplying, so a large size cannot overflow int.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Rows are packed without padding, matching the width * 4 stride given to the PNG writer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows start at the bottom; a PNG starts at the top.
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        Log::Error("Screenshot could not be written to " + path);
        return false;
    }
    return true;
}

}  // namespace rr
