// Checks a screenshot of a level in play: the picture is not blank, most of it is the arena's
// light cubes, and the human's colour shows on the painted ones.
#include <cstdio>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshot_check FILE.png\n");
        return 2;
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(argv[1], &w, &h, &channels, 3);
    if (pixels == nullptr) {
        std::fprintf(stderr, "%s: cannot be read as an image\n", argv[1]);
        return 1;
    }
    long painted = 0;
    long neutral = 0;
    long dark = 0;
    for (long i = 0; i < static_cast<long>(w) * h; ++i) {
        const int r = pixels[3 * i];
        const int g = pixels[3 * i + 1];
        const int b = pixels[3 * i + 2];
        if (r > g + 60 && r > b + 60) {
            ++painted;  // the coral of colour 0
        } else if (b >= r && b >= g && r > 150 && b - r < 60) {
            ++neutral;  // the pale blue-grey of unowned cubes and the backdrop
        } else if (r + g + b < 200) {
            ++dark;
        }
    }
    stbi_image_free(pixels);
    const long total = static_cast<long>(w) * h;
    std::printf("%s: %dx%d, painted %ld, neutral %ld, dark %ld\n", argv[1], w, h, painted, neutral,
                dark);
    if (dark > total / 2) {
        std::fprintf(stderr, "%s: mostly dark: nothing was drawn\n", argv[1]);
        return 1;
    }
    if (neutral < total / 4) {
        std::fprintf(stderr, "%s: the arena's cubes are missing\n", argv[1]);
        return 1;
    }
    if (painted < 200) {
        std::fprintf(stderr, "%s: no cube shows the human's colour\n", argv[1]);
        return 1;
    }
    return 0;
}
