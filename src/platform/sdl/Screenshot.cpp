#include "platform/sdl/Screenshot.h"

#include "platform/core/Log.h"

#include <epoxy/gl.h>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace cf {

bool WritePngBottomUp(const std::string& path, glm::ivec2 size,
                      std::span<const std::uint8_t> rgba) {
    const std::size_t stride = static_cast<std::size_t>(size.x) * 4;
    if (size.x <= 0 || size.y <= 0 || rgba.size() < stride * static_cast<std::size_t>(size.y)) {
        LogError("screenshot " + path + ": no pixels to write (" + std::to_string(size.x) + "x" +
                 std::to_string(size.y) + ")");
        return false;
    }
    // A negative stride from the last row writes the rows top first without a copy.
    const std::uint8_t* lastRow = rgba.data() + stride * static_cast<std::size_t>(size.y - 1);
    if (stbi_write_png(path.c_str(), size.x, size.y, 4, lastRow, -static_cast<int>(stride)) == 0) {
        LogError("screenshot " + path + ": cannot write the PNG file");
        return false;
    }
    return true;
}

bool SaveScreenshot(const std::string& path, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) {
        LogError("screenshot " + path + ": the window has no size");
        return false;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * size.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) {
        LogError("screenshot " + path + ": reading the framebuffer failed");
        return false;
    }
    // The clear alpha may be below one; a screenshot is what the player saw, so make it opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = 255;
    }
    return WritePngBottomUp(path, size, pixels);
}

}  // namespace cf
