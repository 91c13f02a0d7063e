#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace cf {

/// What the camera sees and the colour behind everything.
struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec4 clearColor{0.93f, 0.95f, 0.98f, 1.0f};
};

/// One sun plus the ambient fill; the renderer tints the ambient slightly sky-to-ground.
struct DirectionalLight {
    /// Direction the light travels, world space; need not be normalised.
    glm::vec3 direction{-0.35f, -1.0f, -0.5f};
    glm::vec3 color{0.50f, 0.49f, 0.47f};
    glm::vec3 ambient{0.55f, 0.56f, 0.60f};
};

/// One cube of an instanced batch: an axis-aligned box centred on `position`.
struct CubeInstance {
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
    glm::vec4 color{1.0f};
    /// The `TopSymbol` drawn on its top face, as the shader reads it (0: none).
    float symbol = 0.0f;
};

/// A run of instances [first, first + count).
struct InstanceRange {
    int first = 0;
    int count = 0;

    bool operator==(const InstanceRange&) const = default;
};

/// Many cubes drawn in one call. The batch lives across frames: change instances through `Set`
/// or mark what you wrote with `MarkDirty`, so the renderer uploads only those ranges.
struct CubeBatch {
    /// Stable identity; the renderer keys its GPU copy on it.
    std::uint32_t id = 0;
    std::vector<CubeInstance> instances;
    /// Bumped on every change.
    std::uint64_t version = 0;
    /// The version at which `dirty` started collecting; a GPU copy older than this needs a
    /// full upload because the ranges do not describe every change since then.
    std::uint64_t dirtySince = 0;
    std::vector<InstanceRange> dirty;

    /// Writes one instance and marks it changed.
    void Set(int index, const CubeInstance& instance) {
        instances[static_cast<std::size_t>(index)] = instance;
        MarkDirty(index, 1);
    }

    /// Marks instances [first, first + count) as changed.
    void MarkDirty(int first, int count) {
        ++version;
        if (!dirty.empty()) {
            InstanceRange& last = dirty.back();
            // Neighbouring writes (a row of cubes, a ripple) extend one range instead of many.
            if (first >= last.first && first <= last.first + last.count) {
                const int end = first + count > last.first + last.count ? first + count
                                                                        : last.first + last.count;
                last.count = end - last.first;
                return;
            }
        }
        dirty.push_back({first, count});
    }

    /// Marks the whole batch as changed (after adding, removing or reordering instances).
    void MarkAllDirty() { MarkDirty(0, static_cast<int>(instances.size())); }

    /// Forgets the ranges once the renderer has drawn this version.
    void ClearDirty() {
        dirty.clear();
        dirtySince = version;
    }
};

enum class MeshKind { Cube, Cylinder, Sphere, Quad, Cone };

/// One generated mesh, unit sized: the cube spans -0.5..0.5, the cylinder and cone have radius
/// 0.5 and height 1 centred on the origin along y, the sphere has radius 0.5, the quad lies in
/// the x-z plane facing up.
struct MeshInstance {
    MeshKind kind = MeshKind::Cube;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    /// Drawn at full colour, untouched by the light (glows, highlights).
    bool unlit = false;
};

/// A ribbon through `pointCount` points of `RenderFrame::trailPoints`, oldest first. Width and
/// alpha shrink from the newest point towards the oldest.
struct Trail {
    int firstPoint = 0;
    int pointCount = 0;
    float width = 0.25f;
    glm::vec4 color{1.0f};
    /// Alpha and width multipliers at the oldest point; the newest point has 1.
    float tailAlpha = 0.0f;
    float tailWidth = 0.4f;
};

/// A camera-facing soft square.
struct Particle {
    glm::vec3 position{0.0f};
    float size = 0.2f;
    glm::vec4 color{1.0f};
};

enum class UiItemKind { Rect, Image, Text };
/// The outline of a rect or image item inside its rect.
enum class UiShape {
    /// A box whose corners are rounded by `cornerRadius`.
    Box,
    /// A circle's outline `lineWidth` wide, touching the shorter side.
    Ring,
    /// A triangle with its tip at the middle of the top edge and its base along the bottom.
    Triangle,
};
enum class TextAlign { Left, Center, Right };
/// Horizontal fills from the left edge, Vertical from the bottom edge.
enum class FillDirection { Horizontal, Vertical };

/// One UI element in pixels, origin at the top left, drawn in submission order.
struct UiItem {
    UiItemKind kind = UiItemKind::Rect;
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};
    glm::vec4 color{1.0f};
    float cornerRadius = 0.0f;
    /// Rect and image only: the outline, and its turn in radians about the rect's middle
    /// (clockwise on screen).
    UiShape shape = UiShape::Box;
    float rotation = 0.0f;
    /// Ring only, in pixels.
    float lineWidth = 0.0f;
    /// Image only: the visible part, 0..1, along `fillDirection`.
    float fillAmount = 1.0f;
    FillDirection fillDirection = FillDirection::Horizontal;
    /// Text only: a slice of `RenderFrame::uiText`, laid out inside the rect, vertically centred.
    std::uint32_t textOffset = 0;
    std::uint32_t textLength = 0;
    float textPixelSize = 24.0f;
    TextAlign align = TextAlign::Center;
    bool bold = false;
};

/// Everything the renderer draws in one frame. Keep one alive and refill it each frame: the
/// per-frame lists are cleared, not reallocated, and cube batches persist.
struct RenderFrame {
    CameraView camera;
    DirectionalLight light;
    std::vector<CubeBatch> cubeBatches;
    std::vector<MeshInstance> meshes;
    std::vector<glm::vec3> trailPoints;
    std::vector<Trail> trails;
    std::vector<Particle> particles;
    std::vector<UiItem> ui;
    /// UTF-8 text of every text item, back to back.
    std::string uiText;

    /// Adds a filled rect; `cornerRadius` rounds it.
    UiItem& AddRect(glm::vec2 position, glm::vec2 size, glm::vec4 color, float cornerRadius = 0) {
        UiItem& item = ui.emplace_back();
        item.position = position;
        item.size = size;
        item.color = color;
        item.cornerRadius = cornerRadius;
        return item;
    }

    /// Adds an image rect showing `fillAmount` of itself along `direction`.
    UiItem& AddImage(glm::vec2 position, glm::vec2 size, glm::vec4 color, float fillAmount,
                     FillDirection direction = FillDirection::Horizontal) {
        UiItem& item = AddRect(position, size, color);
        item.kind = UiItemKind::Image;
        item.fillAmount = fillAmount;
        item.fillDirection = direction;
        return item;
    }

    /// Adds text laid out inside the rect.
    UiItem& AddText(std::string_view text, glm::vec2 position, glm::vec2 size, float pixelSize,
                    glm::vec4 color, TextAlign align = TextAlign::Center) {
        UiItem& item = AddRect(position, size, color);
        item.kind = UiItemKind::Text;
        item.textOffset = static_cast<std::uint32_t>(uiText.size());
        item.textLength = static_cast<std::uint32_t>(text.size());
        item.textPixelSize = pixelSize;
        item.align = align;
        uiText.append(text);
        return item;
    }

    std::string_view TextOf(const UiItem& item) const {
        return std::string_view(uiText).substr(item.textOffset, item.textLength);
    }

    /// Call after the renderer has drawn the frame: drops this frame's meshes, trails,
    /// particles and UI (keeping their storage) and forgets the batches' dirty ranges.
    void EndFrame() {
        meshes.clear();
        trailPoints.clear();
        trails.clear();
        particles.clear();
        ui.clear();
        uiText.clear();
        for (CubeBatch& batch : cubeBatches) {
            batch.ClearDirty();
        }
    }
};

}  // namespace cf
