#include "platform/sdl/FontAtlas.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <utility>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace cf {

namespace {

constexpr const char* kRegularFile = "DejaVuSans.ttf";
constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";
constexpr std::array<const char*, 6> kFontDirs = {
    "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
    "/usr/share/fonts/truetype",        "/usr/local/share/fonts",  "/system/fonts"};

// Printable ASCII, then the printable half of Latin-1.
constexpr int kAsciiFirst = 32;
constexpr int kAsciiCount = 95;
constexpr int kLatinFirst = 160;
// 96 codes from 160 end at 255. Codes 127 to 159 are control codes, belong to neither range and
// show as '?'.
constexpr int kLatinCount = 96;
constexpr int kGlyphCount = kAsciiCount + kLatinCount;
// Bake clamps to these limits and Layout scales the quads for sizes outside them, so 300 px text
// drawn from the 200 px bitmaps is enlarged 1.5 times.
constexpr int kMinBakedSize = 6;
constexpr int kMaxBakedSize = 200;

// Latin-1 slots follow straight after ASCII: 'A' (65) gives 33 and U+00E9 (233) gives 95 + 233 -
// 160 = 168. Anything else, newlines included, gets 31, the slot of '?', so the result is always a
// valid index.
int GlyphIndex(char32_t codepoint) {
    if (codepoint >= kAsciiFirst && codepoint < kAsciiFirst + kAsciiCount) {
        return static_cast<int>(codepoint) - kAsciiFirst;
    }
    if (codepoint >= kLatinFirst && codepoint < kLatinFirst + kLatinCount) {
        return kAsciiCount + static_cast<int>(codepoint) - kLatinFirst;
    }
    return '?' - kAsciiFirst;
}

// Inverse of GlyphIndex. Passing a codepoint through both swaps an undrawable one for '?', so
// advance and kerning belong to the glyph that is really drawn.
char32_t CodepointOfIndex(int index) {
    return static_cast<char32_t>(index < kAsciiCount ? kAsciiFirst + index
                                                     : kLatinFirst + index - kAsciiCount);
}

// Decodes one UTF-8 sequence at `pos`; malformed bytes read as '?', one byte at a time.
char32_t NextCodepoint(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Needs pos < text.size(). Each path moves pos forward by at least one, which is what ends the
    // callers' loops.
    const unsigned char lead = byte(pos);
    // The leading one bits of the first byte give the length, its remaining bits the top of the
    // value. For C3 A9, C3 leaves 3 and A9 adds 41, so 3 * 64 + 41 = 233.
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++pos;
        return '?';
    }
    if (pos + static_cast<std::size_t>(extra) >= text.size()) {
        ++pos;
        return '?';
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = byte(pos + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            // Skipping just the lead byte lets the byte that broke the sequence be read afresh: C3
            // followed by 'A' gives '?' and then 'A'.
            ++pos;
            return '?';
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return cp;
}

bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    // In one read: a face is most of a megabyte, and byte by byte it took milliseconds of the
    // window's start.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        return false;
    }
    const std::streamsize size = file.tellg();
    if (size <= 0) {
        return false;
    }
    out.resize(static_cast<std::size_t>(size));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(out.data()), size);
    return file.gcount() == size;
}

std::string FindFontFile(const char* name) {
    for (const char* dir : kFontDirs) {
        const std::filesystem::path path = std::filesystem::path(dir) / name;
        // With an error_code, a folder that is missing or cannot be read counts as "no file"
        // instead of throwing, and the search goes on.
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) {
            return path.string();
        }
    }
    return {};
}

}  // namespace

// `info` points into `data`, since stb_truetype does not copy the file, so the bytes must stay in
// place as long as the face is used. The cap height is in unscaled font units.
struct FontAtlas::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int capHeightUnits = 0;
};

// `bold` tells which face was really used, not which was asked for. A slot left zero-filled has x1
// == x0, and Layout draws nothing for it.
struct FontAtlas::BakedSize {
    bool bold = false;
    int pixelSize = 0;
    std::array<stbtt_packedchar, kGlyphCount> chars{};
};

struct FontAtlas::PackState {
    stbtt_pack_context context{};
    bool full = false;
};

FontAtlas::FontAtlas() = default;

FontAtlas::~FontAtlas() {
    if (pack_) {
        stbtt_PackEnd(&pack_->context);
    }
}

bool FontAtlas::LoadSystemFont() {
    const std::string regular = FindFontFile(kRegularFile);
    if (regular.empty()) {
        std::string dirs;
        for (const char* dir : kFontDirs) {
            dirs += dirs.empty() ? "" : ", ";
            dirs += dir;
        }
        LogError(std::string("font: ") + kRegularFile + " not found in " + dirs +
                 " (install fonts-dejavu-core); text will not be drawn");
        return false;
    }
    return LoadFiles(regular, FindFontFile(kBoldFile));
}

bool FontAtlas::LoadFiles(const std::string& regularPath, const std::string& boldPath) {
    const auto load = [](const std::string& path, Face& face) {
        if (!ReadFile(path, face.data)) {
            LogError("font: cannot read " + path);
            return false;
        }
        if (stbtt_InitFont(&face.info, face.data.data(),
                           stbtt_GetFontOffsetForIndex(face.data.data(), 0)) == 0) {
            LogError("font: " + path + " is not a TrueType font");
            return false;
        }
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        stbtt_GetCodepointBox(&face.info, 'H', &x0, &y0, &x1, &face.capHeightUnits);
        return true;
    };
    auto regular = std::make_unique<Face>();
    if (!load(regularPath, *regular)) {
        return false;
    }
    auto bold = std::make_unique<Face>();
    if (boldPath.empty() || !load(boldPath, *bold)) {
        LogInfo("font: no bold face" + (boldPath.empty() ? std::string() : " at " + boldPath) +
                ", bold text uses " + regularPath);
        bold.reset();
    }
    faces_[0] = std::move(regular);
    faces_[1] = std::move(bold);
    baked_.clear();
    pixels_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    if (pack_) {
        stbtt_PackEnd(&pack_->context);
    }
    pack_ = std::make_unique<PackState>();
    stbtt_PackBegin(&pack_->context, pixels_.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr);
    ++revision_;
    changed_ = {0, kAtlasSize};
    loaded_ = true;
    return true;
}

std::pair<int, int> FontAtlas::TakeChangedRows() {
    return std::exchange(changed_, {kAtlasSize, 0});
}

const FontAtlas::Face& FontAtlas::FaceOf(bool bold) const {
    return bold && faces_[1] ? *faces_[1] : *faces_[0];
}

float FontAtlas::MeasureWidth(std::string_view text, float pixelSize, bool bold) const {
    if (!loaded_) {
        return 0.0f;
    }
    const Face& face = FaceOf(bold);
    const float scale = stbtt_ScaleForPixelHeight(&face.info, pixelSize);
    float width = 0.0f;
    char32_t previous = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t cp = CodepointOfIndex(GlyphIndex(NextCodepoint(text, pos)));
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&face.info, static_cast<int>(cp), &advance, &bearing);
        // Kerning belongs to a pair, so the first glyph has none. Zero can mark "no previous"
        // because CodepointOfIndex starts at 32.
        if (previous != 0) {
            width += scale * static_cast<float>(stbtt_GetCodepointKernAdvance(
                                 &face.info, static_cast<int>(previous), static_cast<int>(cp)));
        }
        width += scale * static_cast<float>(advance);
        previous = cp;
    }
    return width;
}

float FontAtlas::CapHeight(float pixelSize, bool bold) const {
    if (!loaded_) {
        return 0.0f;
    }
    const Face& face = FaceOf(bold);
    return stbtt_ScaleForPixelHeight(&face.info, pixelSize) *
           static_cast<float>(face.capHeightUnits);
}

glm::vec2 FontAtlas::BaselineInRect(glm::vec2 rectPosition, glm::vec2 rectSize, float textWidth,
                                    float pixelSize, TextAlign align, bool bold) const {
    float x = rectPosition.x;
    if (align == TextAlign::Center) {
        x += (rectSize.x - textWidth) * 0.5f;
    } else if (align == TextAlign::Right) {
        x += rectSize.x - textWidth;
    }
    // y grows downwards, so the baseline lies half a cap height below the centre. A rect at y 10,
    // 40 high, with cap height 14 gives 10 + 27 = 37: capitals span 23 to 37 around the centre,
    // 30.
    const float y = rectPosition.y + (rectSize.y + CapHeight(pixelSize, bold)) * 0.5f;
    return {std::round(x), std::round(y)};
}

const FontAtlas::BakedSize* FontAtlas::Bake(bool bold, float pixelSize) {
    const bool hasBold = bold && faces_[1] != nullptr;
    const int size =
        std::clamp(static_cast<int>(std::lround(pixelSize)), kMinBakedSize, kMaxBakedSize);
    const BakedSize* nearest = nullptr;
    for (const auto& baked : baked_) {
        if (baked->bold != hasBold) {
            continue;
        }
        if (baked->pixelSize == size) {
            return baked.get();
        }
        if (nearest == nullptr ||
            std::abs(baked->pixelSize - size) < std::abs(nearest->pixelSize - size)) {
            nearest = baked.get();
        }
    }
    if (pack_->full) {
        return nearest;
    }
    auto baked = std::make_unique<BakedSize>();
    baked->bold = hasBold;
    baked->pixelSize = size;
    std::array<stbtt_pack_range, 2> ranges{};
    ranges[0].font_size = static_cast<float>(size);
    ranges[0].first_unicode_codepoint_in_range = kAsciiFirst;
    ranges[0].num_chars = kAsciiCount;
    ranges[0].chardata_for_range = baked->chars.data();
    ranges[1] = ranges[0];
    ranges[1].first_unicode_codepoint_in_range = kLatinFirst;
    ranges[1].num_chars = kLatinCount;
    ranges[1].chardata_for_range = baked->chars.data() + kAsciiCount;
    const Face& face = FaceOf(hasBold);
    const int ok = stbtt_PackFontRanges(&pack_->context, face.data.data(), 0, ranges.data(),
                                        static_cast<int>(ranges.size()));
    ++revision_;
    // The glyphs' rows and the padding row on either side, which filtering reads.
    int top = kAtlasSize;
    int bottom = 0;
    for (const stbtt_packedchar& c : baked->chars) {
        if (c.y1 > c.y0) {
            top = std::min(top, static_cast<int>(c.y0));
            bottom = std::max(bottom, static_cast<int>(c.y1));
        }
    }
    if (ok == 0 || top >= bottom) {
        // A pack that ran out of room may have drawn glyphs it does not report.
        top = 0;
        bottom = kAtlasSize;
    }
    changed_ = {std::min(changed_.first, std::max(0, top - 1)),
                std::max(changed_.second, std::min(kAtlasSize, bottom + 1))};
    if (ok == 0) {
        pack_->full = true;
        LogInfo("font: atlas full at " + std::to_string(size) +
                " px; further sizes scale the nearest baked one");
        if (nearest != nullptr) {
            return nearest;
        }
    }
    baked_.push_back(std::move(baked));
    return baked_.back().get();
}

void FontAtlas::Layout(std::string_view text, float pixelSize, bool bold, glm::vec2 baseline,
                       std::vector<GlyphQuad>& out) {
    if (!loaded_ || text.empty()) {
        return;
    }
    const BakedSize* baked = Bake(bold, pixelSize);
    if (baked == nullptr) {
        return;
    }
    const Face& face = FaceOf(bold);
    // Advances use the exact size, bitmaps the ratio to the baked one: 14.4 px text uses 14 px
    // bitmaps stretched by about 1.03.
    const float fontScale = stbtt_ScaleForPixelHeight(&face.info, pixelSize);
    const float bitmapScale = pixelSize / static_cast<float>(baked->pixelSize);
    const float texel = 1.0f / static_cast<float>(kAtlasSize);
    float penX = baseline.x;
    char32_t previous = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const int index = GlyphIndex(NextCodepoint(text, pos));
        const char32_t cp = CodepointOfIndex(index);
        if (previous != 0) {
            penX += fontScale * static_cast<float>(stbtt_GetCodepointKernAdvance(
                                    &face.info, static_cast<int>(previous), static_cast<int>(cp)));
        }
        const stbtt_packedchar& glyph = baked->chars[static_cast<std::size_t>(index)];
        if (glyph.x1 > glyph.x0) {
            // Whole-pixel pen positions keep glyphs baked at this size crisp.
            const float x = std::round(penX);
            out.push_back({{x + glyph.xoff * bitmapScale, baseline.y + glyph.yoff * bitmapScale},
                           {x + glyph.xoff2 * bitmapScale, baseline.y + glyph.yoff2 * bitmapScale},
                           {glyph.x0 * texel, glyph.y0 * texel},
                           {glyph.x1 * texel, glyph.y1 * texel}});
        }
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&face.info, static_cast<int>(cp), &advance, &bearing);
        // The pen keeps its fraction and just the quad is rounded, so rounding errors do not add
        // up along the line.
        penX += fontScale * static_cast<float>(advance);
        previous = cp;
    }
}

}  // namespace cf
