#include "platform/frame/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <typeinfo>

#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/IconLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace cf {
namespace {

/// Images outside any canvas stand in the world (a turret's charge pad): a flat, unlit panel
/// of one world unit in the image's local x-y plane, cut down to its fill amount.
void AddWorldImage(const Image& image, RenderFrame& frame) {
    constexpr float kPanelSize = 1.0f;
    const Transform& t = image.GetTransform();
    const float fill = image.FillAmount();
    glm::vec3 size{kPanelSize, kPanelSize, 1.0f};
    glm::vec3 offset{0.0f};
    if (image.fillDirection == FillDirection::Vertical) {
        size.y *= fill;
        offset.y = -0.5f * kPanelSize * (1.0f - fill);
    } else {
        size.x *= fill;
        offset.x = -0.5f * kPanelSize * (1.0f - fill);
    }
    // The quad mesh lies in x-z; turn it into the image's x-y plane.
    const glm::mat4 toImagePlane =
        glm::mat4_cast(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    const glm::mat4 model = t.LocalToWorld() * glm::translate(glm::mat4(1.0f), offset) *
                            glm::scale(glm::mat4(1.0f), size) * toImagePlane;
    frame.meshes.push_back({MeshKind::Quad, model, image.color, true});
}

/// Texts outside any canvas are labels on things in the world (a target's health, a
/// multiplier's "x3"): drawn flat at the screen point of their position, under the screens.
void AddWorldLabel(const Text& text, RenderFrame& frame, const Camera& camera) {
    const float scale = Canvas::WorldScale(glm::vec2(camera.ScreenSize()));
    const glm::vec3 screen = camera.WorldToScreenPoint(text.GetTransform().Position());
    if (screen.z <= 0.0f) {
        return;
    }
    const float px = text.fontSize * scale;
    const glm::vec2 size{px * 0.7f * static_cast<float>(text.text.size()) + px, px * 1.4f};
    UiItem& item = frame.AddText(text.text, glm::vec2(screen) - 0.5f * size, size, px, text.color,
                                 TextAlign::Center);
    item.bold = text.bold;
}

bool SameInstance(const CubeInstance& a, const CubeInstance& b) {
    return a.position == b.position && a.scale == b.scale && a.color == b.color &&
           a.symbol == b.symbol;
}

/// Images with a picture outside any canvas (a peg's waiting turret) face the screen: their
/// icon is drawn at the screen point of their position, as large as their world size looks
/// there, under the screens.
void AddWorldIcon(const Image& image, RenderFrame& frame, const Camera& camera,
                  const IconLibrary& icons) {
    const Transform& t = image.GetTransform();
    const glm::vec3 half = camera.GetTransform().Right() * (0.5f * t.LossyScale().x);
    const glm::vec3 centre = camera.WorldToScreenPoint(t.Position());
    const glm::vec3 edge = camera.WorldToScreenPoint(t.Position() + half);
    if (centre.z <= 0.0f || edge.z <= 0.0f) {
        return;
    }
    const float size = 2.0f * glm::length(glm::vec2(edge) - glm::vec2(centre));
    const glm::vec2 min = glm::vec2(centre) - glm::vec2(0.5f * size);
    icons.AppendTo(frame, image.sprite, {min, min + glm::vec2(size)}, image.color);
}

/// Room for `count` items, grown by doubling: the room needed grows a little at a time while
/// pooled objects are first seen.
template <typename T>
void MakeRoom(std::vector<T>& list, std::size_t count) {
    if (count > list.capacity()) {
        list.reserve(std::max(count, 2 * list.capacity()));
    }
}

/// The graphic as a `T` when it is one. Images and texts are final: told by their exact type,
/// cheaper than a cast through the class tree.
template <typename T>
const T* As(const Component& c) {
    return typeid(c) == typeid(T) ? static_cast<const T*>(&c) : nullptr;
}

}  // namespace

void FrameBuilder::Build(Engine& engine, RenderFrame& frame) {
    const Camera* camera = Camera::Main();
    if (camera != nullptr) {
        frame.camera.view = camera->ViewMatrix();
        frame.camera.projection = camera->ProjectionMatrix();
    }
    RenderRegistry& registry = engine.Renderers();
    registry.Refresh(dirtySlots_);
    CubeBatch* batch = nullptr;
    for (CubeBatch& b : frame.cubeBatches) {
        if (b.id == kCubeBatchId) {
            batch = &b;
        }
    }
    if (batch == nullptr) {
        frame.cubeBatches.push_back({});
        batch = &frame.cubeBatches.back();
        batch->id = kCubeBatchId;
    }
    const std::vector<CubeInstance>& cubes = registry.CubeInstances();
    if (batch->instances.size() != cubes.size()) {
        batch->instances.assign(cubes.begin(), cubes.end());
        // A frame writes each cube once at most, so it never marks more ranges than cubes.
        MakeRoom(batch->dirty, cubes.size());
        batch->MarkAllDirty();
    } else {
        for (const int slot : dirtySlots_) {
            const CubeInstance& cube = cubes[static_cast<std::size_t>(slot)];
            if (!SameInstance(batch->instances[static_cast<std::size_t>(slot)], cube)) {
                batch->Set(slot, cube);
            }
        }
    }
    const FrameRoom& room = registry.Room();
    // World images are drawn as meshes too.
    MakeRoom(frame.meshes, room.meshes + registry.Graphics().Size());
    MakeRoom(frame.trails, room.trails);
    MakeRoom(frame.trailPoints, room.trailPoints);
    MakeRoom(frame.particles, room.particles);
    registry.LooseMeshes().Walk(UINT64_MAX, [&frame](Component& c) {
        frame.meshes.push_back(static_cast<MeshRenderer&>(c).ToMeshInstance());
    });

    registry.Trails().Walk(
        UINT64_MAX, [&frame](Component& c) { static_cast<TrailRenderer&>(c).AppendTo(frame); });
    registry.Graphics().Walk(UINT64_MAX, [&frame](Component& c) {
        if (const auto* image = As<Image>(c); image != nullptr && image->sprite.empty() &&
                                              image->FillAmount() > 0.0f && !image->InCanvas()) {
            AddWorldImage(*image, frame);
        }
    });
    registry.ParticleSystems().Walk(UINT64_MAX, [&frame](Component& c) {
        static_cast<ParticleSystem&>(c).AppendRenderParticles(frame.particles);
    });
    if (camera != nullptr) {
        const IconLibrary& icons = engine.GetService<IconLibrary>();
        registry.Graphics().Walk(UINT64_MAX, [&frame, camera, &icons](Component& c) {
            if (const auto* image = As<Image>(c);
                image != nullptr && !image->sprite.empty() && !image->InCanvas()) {
                AddWorldIcon(*image, frame, *camera, icons);
            }
        });
        registry.Graphics().Walk(UINT64_MAX, [&frame, camera](Component& c) {
            if (const auto* text = As<Text>(c);
                text != nullptr && !text->text.empty() && !text->InCanvas()) {
                AddWorldLabel(*text, frame, *camera);
            }
        });
    }
    Ui().AppendTo(frame);
}

}  // namespace cf
