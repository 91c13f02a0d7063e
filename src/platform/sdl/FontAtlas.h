#pragma once

#include "platform/render/RenderFrame.h"

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cf {

/// One glyph to draw: a screen rect in pixels and its place in the atlas (0..1).
struct GlyphQuad {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
};

/// DejaVu Sans (regular and bold) baked with stb_truetype into one single-channel atlas, a
/// pixel size at a time as text asks for it. Printable ASCII and Latin-1; others show as '?'.
/// Needs no GL: the renderer uploads `Pixels()` whenever `Revision()` changes.
class FontAtlas {
public:
    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// Finds DejaVuSans.ttf and DejaVuSans-Bold.ttf in the usual font folders; false (error
    /// naming what was looked for) when the regular face is missing.
    bool LoadSystemFont();
    /// Loads the two faces from these files; a missing bold face falls back to the regular one.
    bool LoadFiles(const std::string& regularPath, const std::string& boldPath);
    bool IsLoaded() const { return loaded_; }

    /// Advance width of the text in pixels, kerning included.
    float MeasureWidth(std::string_view text, float pixelSize, bool bold = false) const;
    /// Height of a capital letter in pixels, for centring text on its visible body.
    float CapHeight(float pixelSize, bool bold = false) const;
    /// Where the baseline of text of this width starts so that it sits aligned and vertically
    /// centred in the rect.
    glm::vec2 BaselineInRect(glm::vec2 rectPosition, glm::vec2 rectSize, float textWidth,
                             float pixelSize, TextAlign align, bool bold = false) const;
    /// Appends one quad per visible glyph for text whose baseline starts at `baseline`.
    void Layout(std::string_view text, float pixelSize, bool bold, glm::vec2 baseline,
                std::vector<GlyphQuad>& out);

    static constexpr int kAtlasSize = 2048;
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    /// Changes whenever new glyphs were baked into the atlas.
    std::uint64_t Revision() const { return revision_; }
    /// The rows of `Pixels()` changed since the last call, [first, end); empty when none. The
    /// renderer sends only those again: the whole atlas is megabytes.
    std::pair<int, int> TakeChangedRows();

private:
    struct Face;
    struct BakedSize;

    const Face& FaceOf(bool bold) const;
    const BakedSize* Bake(bool bold, float pixelSize);

    std::array<std::unique_ptr<Face>, 2> faces_;
    std::vector<std::unique_ptr<BakedSize>> baked_;
    std::vector<std::uint8_t> pixels_;
    struct PackState;
    std::unique_ptr<PackState> pack_;
    std::uint64_t revision_ = 0;
    std::pair<int, int> changed_{kAtlasSize, 0};
    bool loaded_ = false;
};

}  // namespace cf
