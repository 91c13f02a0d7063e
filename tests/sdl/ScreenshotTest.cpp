/*
 * Writes small images through WritePngBottomUp and checks the result from outside: one test
 * decodes the file again to see the row order, the other reads the log after two refused writes.
 */
#include "platform/sdl/Screenshot.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace cf {
namespace {

TEST(Screenshot, WritesGlRowsTopFirst) {
    // Two rows as glReadPixels returns them: the bottom row (red) first, then the top (blue).
    const std::vector<std::uint8_t> pixels = {255, 0, 0,   255, 255, 0, 0,   255,
                                              0,   0, 255, 255, 0,   0, 255, 255};
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "cf_screenshot_test.png";
    ASSERT_TRUE(WritePngBottomUp(path.string(), {2, 2}, pixels));
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels makes the decoded buffer RGBA whatever the file stores, so a row is 2
    // * 4 = 8 bytes and the second row starts at index 8.
    unsigned char* read = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(read[2], 255);      // top left is blue
    EXPECT_EQ(read[8 + 0], 255);  // bottom left is red
    stbi_image_free(read);
    std::filesystem::remove(path);
}

TEST(Screenshot, UnwritableFileIsAClearError) {
    // Sixteen bytes are exactly 2 * 2 * 4, so the first call can fail only on its path.
    const std::vector<std::uint8_t> pixels(16, 255);
    LogCapture capture;
    EXPECT_FALSE(WritePngBottomUp("no/such/dir/shot.png", {2, 2}, pixels));
    EXPECT_TRUE(capture.Contains("screenshot no/such/dir/shot.png: cannot write the PNG file"));
    // A 4x4 image needs 64 bytes and gets 16, so it is refused for its size.
    EXPECT_FALSE(WritePngBottomUp("shot.png", {4, 4}, pixels));
    EXPECT_TRUE(capture.Contains("screenshot shot.png: no pixels to write (4x4)"));
}

}  // namespace
}  // namespace cf
