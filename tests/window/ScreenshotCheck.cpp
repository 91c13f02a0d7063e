// Checks screenshots of a level in play.
//   screenshot_check FILE.png: the picture is not blank, most of it is the arena's light cubes,
//     and the human's colour shows on the painted ones.
//   screenshot_check share FILE.png LEFT TOP RIGHT BOTTOM: prints the share of the pixels in
//     that rect (fractions of the picture's width and height) that show the human's colour.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

struct Image {
    int w = 0;
    int h = 0;
    unsigned char* pixels = nullptr;
    ~Image() { stbi_image_free(pixels); }
};

bool Load(const char* path, Image& image) {
    int channels = 0;
    image.pixels = stbi_load(path, &image.w, &image.h, &channels, 3);
    if (image.pixels == nullptr) {
        std::fprintf(stderr, "%s: cannot be read as an image\n", path);
        return false;
    }
    return true;
}

// The coral of colour 0, lit or shaded.
bool Painted(const unsigned char* p) {
    return p[0] > p[1] + 60 && p[0] > p[2] + 60;
}

int Share(const char* path, const char* const* rect) {
    Image image;
    if (!Load(path, image)) {
        return 1;
    }
    const double f[4] = {std::atof(rect[0]), std::atof(rect[1]), std::atof(rect[2]),
                         std::atof(rect[3])};
    const int x0 = static_cast<int>(f[0] * image.w);
    const int y0 = static_cast<int>(f[1] * image.h);
    const int x1 = static_cast<int>(f[2] * image.w);
    const int y1 = static_cast<int>(f[3] * image.h);
    if (x0 < 0 || y0 < 0 || x1 > image.w || y1 > image.h || x0 >= x1 || y0 >= y1) {
        std::fprintf(stderr, "%s: the rect lies outside the picture\n", path);
        return 2;
    }
    long painted = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            painted += Painted(image.pixels + 3 * (static_cast<long>(y) * image.w + x)) ? 1 : 0;
        }
    }
    std::printf("%.4f\n",
                static_cast<double>(painted) / ((x1 - x0) * static_cast<double>(y1 - y0)));
    return 0;
}

int Level(const char* path) {
    Image image;
    if (!Load(path, image)) {
        return 1;
    }
    long painted = 0;
    long neutral = 0;
    long dark = 0;
    const long total = static_cast<long>(image.w) * image.h;
    for (long i = 0; i < total; ++i) {
        const unsigned char* p = image.pixels + 3 * i;
        const int r = p[0];
        const int g = p[1];
        const int b = p[2];
        if (Painted(p)) {
            ++painted;
        } else if (b >= r && b >= g && r > 150 && b - r < 60) {
            ++neutral;  // the pale blue-grey of unowned cubes and the backdrop
        } else if (r + g + b < 200) {
            ++dark;
        }
    }
    std::printf("%s: %dx%d, painted %ld, neutral %ld, dark %ld\n", path, image.w, image.h, painted,
                neutral, dark);
    if (dark > total / 2) {
        std::fprintf(stderr, "%s: mostly dark: nothing was drawn\n", path);
        return 1;
    }
    if (neutral < total / 4) {
        std::fprintf(stderr, "%s: the arena's cubes are missing\n", path);
        return 1;
    }
    if (painted < 200) {
        std::fprintf(stderr, "%s: no cube shows the human's colour\n", path);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) {
        return Level(argv[1]);
    }
    if (argc == 7 && std::string_view(argv[1]) == "share") {
        return Share(argv[2], argv + 3);
    }
    std::fprintf(stderr,
                 "usage: screenshot_check FILE.png\n"
                 "       screenshot_check share FILE.png LEFT TOP RIGHT BOTTOM\n");
    return 2;
}
