#include "platform/sdl/TextLayoutCache.h"

#include <cstring>
#include <functional>

namespace cf {

std::size_t TextLayoutCache::Hash::operator()(const KeyView& k) const {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    const auto mix = [&h](std::uint32_t v) {
        h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    };
    const Place& p = k.place;
    for (const float f : {p.pixelSize, p.position.x, p.position.y, p.size.x, p.size.y}) {
        // The web build's standard library has no std::bit_cast yet.
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        mix(bits);
    }
    mix(static_cast<std::uint32_t>(p.align) * 2u + (p.bold ? 1u : 0u));
    return h;
}

std::span<const GlyphQuad> TextLayoutCache::QuadsFor(std::string_view text, float pixelSize,
                                                     bool bold, TextAlign align,
                                                     glm::vec2 rectPosition, glm::vec2 rectSize) {
    const Place place{pixelSize, bold, align, rectPosition, rectSize};
    auto it = entries_.find(KeyView{text, place});
    if (it == entries_.end()) {
        Entry entry;
        const float width = font_.MeasureWidth(text, pixelSize, bold);
        const glm::vec2 baseline =
            font_.BaselineInRect(rectPosition, rectSize, width, pixelSize, align, bold);
        font_.Layout(text, pixelSize, bold, baseline, entry.quads);
        it = entries_.emplace(Key{std::string(text), place}, std::move(entry)).first;
    }
    it->second.drawn = true;
    return it->second.quads;
}

void TextLayoutCache::EndFrame() {
    // Baking a new size may move what was baked before: lay everything out again then.
    if (font_.Revision() != atlasRevision_) {
        atlasRevision_ = font_.Revision();
        entries_.clear();
        return;
    }
    std::erase_if(entries_, [](const auto& e) { return !e.second.drawn; });
    for (auto& [key, entry] : entries_) {
        entry.drawn = false;
    }
}

}  // namespace cf
