/*
 * Collects what the scene draws into a `RenderFrame`. Lit, unrotated cubes go into one instance
 * batch that is found again by id and updated in place; other meshes, trails, particles and UI are
 * appended. Nothing here empties those lists, so the caller has to pass a frame where they are
 * already clear, while keeping the cube batch lets unchanged cubes be skipped.
 */
#include "platform/FrameBuilder.h"

#include <cmath>
#include <cstring>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/TrailRenderer.h"
#include "platform/UiSystem.h"

namespace cf {
namespace {

// The absolute value matters because `q` and `-q` are the same rotation. A quarter turn does not
// pass, even though such a box lines up with the axes.
bool IsAxisAligned(const glm::quat& q) {
    // Turned by less than about half a degree: close enough to draw as a batched box.
    return std::abs(q.w) > 0.99999f;
}

bool SameInstance(const CubeInstance& a, const CubeInstance& b) {
    return a.position == b.position && a.scale == b.scale && a.color == b.color;
}

}  // namespace

void FrameBuilder::Build(Engine& engine, RenderFrame& frame) {
    // Without a main camera the frame keeps the matrices it came with.
    if (Camera* camera = Camera::Main()) {
        frame.camera.view = camera->ViewMatrix();
        frame.camera.projection = camera->ProjectionMatrix();
    }

    cubes_.clear();
    for (MeshRenderer* renderer : engine.FindObjectsOfType<MeshRenderer>()) {
        if (!renderer->IsActiveAndEnabled()) {
            continue;
        }
        const Transform& t = renderer->GetTransform();
        // A batched instance carries position, scale and colour but no rotation, so a turned cube
        // has to go out as a full mesh.
        if (renderer->mesh == MeshKind::Cube && !renderer->unlit && IsAxisAligned(t.Rotation())) {
            cubes_.push_back({t.Position(), t.LossyScale(), renderer->DrawColor()});
            continue;
        }
        frame.meshes.push_back(renderer->ToMeshInstance());
    }

    CubeBatch* batch = nullptr;
    for (CubeBatch& b : frame.cubeBatches) {
        if (b.id == kCubeBatchId) {
            batch = &b;
        }
    }
    if (batch == nullptr) {
        frame.cubeBatches.push_back({});
        // Taken after the insertion, which may move the batches in memory.
        batch = &frame.cubeBatches.back();
        batch->id = kCubeBatchId;
    }
    // A different count means indices no longer pair up with the same cubes, so everything is
    // replaced. With equal counts only differing slots are written: one moved cube among 500 costs
    // one `Set`. A changed search order merely causes more writes.
    if (batch->instances.size() != cubes_.size()) {
        batch->instances = cubes_;
        batch->MarkAllDirty();
    } else {
        for (std::size_t i = 0; i < cubes_.size(); ++i) {
            if (!SameInstance(batch->instances[i], cubes_[i])) {
                batch->Set(static_cast<int>(i), cubes_[i]);
            }
        }
    }

    for (TrailRenderer* trail : engine.FindObjectsOfType<TrailRenderer>()) {
        // A line needs two points, so a shorter trail has nothing to draw.
        if (!trail->IsActiveAndEnabled() || trail->Points().size() < 2) {
            continue;
        }
        trailPoints_.clear();
        for (const TrailPoint& p : trail->Points()) {
            trailPoints_.push_back(p.position);
        }
        Trail& drawn = frame.AddTrail(trailPoints_);
        drawn.width = trail->width;
        drawn.color = trail->DrawColor();
    }
    for (ParticleSystem* particles : engine.FindObjectsOfType<ParticleSystem>()) {
        particles->AppendRenderParticles(frame.particles);
    }
    Ui().AppendTo(frame);
}

}  // namespace cf
