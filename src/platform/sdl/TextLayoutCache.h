#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderFrame.h"
#include "platform/sdl/FontAtlas.h"

namespace cf {

/// The glyph quads of each text the screens draw, laid out once and kept while the same text
/// is drawn in the same place: laying one out asks the font for every glyph's metrics and
/// kerning, and a screen's texts change a few times a second at most.
class TextLayoutCache {
public:
    explicit TextLayoutCache(FontAtlas& font) : font_(font) {}

    /// The quads of `text` at `pixelSize`, aligned in the rect as the screens place it.
    std::span<const GlyphQuad> QuadsFor(std::string_view text, float pixelSize, bool bold,
                                        TextAlign align, glm::vec2 rectPosition,
                                        glm::vec2 rectSize);
    /// Forgets the texts the frame just drawn did not draw.
    void EndFrame();

private:
    struct Place {
        float pixelSize = 0.0f;
        bool bold = false;
        TextAlign align = TextAlign::Center;
        glm::vec2 position{0.0f};
        glm::vec2 size{0.0f};
        bool operator==(const Place&) const = default;
    };
    struct Key {
        std::string text;
        Place place;
    };
    struct KeyView {
        std::string_view text;
        Place place;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& k) const;
        std::size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, k.place}); }
    };
    struct Equal {
        using is_transparent = void;
        static KeyView View(const Key& k) { return {k.text, k.place}; }
        static KeyView View(const KeyView& k) { return k; }
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return View(a).text == View(b).text && View(a).place == View(b).place;
        }
    };
    struct Entry {
        std::vector<GlyphQuad> quads;
        bool drawn = false;
    };

    FontAtlas& font_;
    std::unordered_map<Key, Entry, Hash, Equal> entries_;
    std::uint64_t atlasRevision_ = 0;
};

}  // namespace cf
