#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/EngineObserver.h"
#include "platform/render/FrameRoom.h"
#include "platform/render/RenderFrame.h"
#include "platform/scene/CallbackList.h"

namespace cf {

class GameObject;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;

/// The live drawable components of an engine, kept as they are enabled and disabled so that
/// building a frame visits what is drawn and what changed, not the whole scene.
///
/// Axis-aligned, lit cube renderers hold a stable slot of one instanced batch; a renderer whose
/// transform, materials or overrides change is queued and only those slots are written again.
/// A renderer's `mesh` and `unlit` are read when it is enabled or changes: set them before.
/// One frame builder drains the queue; a second one on the same engine would miss changes.
class RenderRegistry final : public EngineObserver {
public:
    RenderRegistry();

    // Called by the components themselves.
    void Enabled(MeshRenderer& renderer);
    void Disabled(MeshRenderer& renderer);
    /// The renderer's look changed (materials, overrides).
    void Changed(MeshRenderer& renderer);
    void Enabled(TrailRenderer& trail);
    void Enabled(ParticleSystem& system);

    // Called by the engine.
    void Moved(GameObject& object) override;
    /// The component leaves every list before it is freed.
    void Forget(Component& component) override;
    /// The component is no longer live; its entries go at the next walk.
    void LiveChanged(Component& component) override;
    /// Advances the trails.
    void AfterLateUpdate(float now, std::uint64_t orderLimit) override {
        AdvanceTrails(now, orderLimit);
    }

    /// Brings the cube slots up to date; fills `dirtySlots` with the slots written since the
    /// last call (each once).
    void Refresh(std::vector<int>& dirtySlots);
    const std::vector<CubeInstance>& CubeInstances() const { return instances_; }

    /// The live renderers drawn one by one (anything but a batched cube), in creation order.
    CallbackList& LooseMeshes() { return looseMeshes_; }
    CallbackList& Trails() { return trails_; }
    CallbackList& ParticleSystems() { return particles_; }
    /// Live images and texts, in creation order: each adds itself when enabled.
    CallbackList& Graphics() { return graphics_; }
    FrameRoom& Room() { return room_; }

    /// Whether batched cubes carry their material's symbol (`CubeInstance::symbol`); off by
    /// default. A change reaches every cube at the next `Refresh`.
    void SetSymbolsShown(bool shown);
    bool SymbolsShown() const { return symbolsShown_; }
    /// The symbol a batched cube drawn by `renderer` carries now.
    float SymbolOf(const MeshRenderer& renderer) const;

    /// Whether anything draws this engine's frames (headless runs do not); drawn by default.
    void SetDrawn(bool drawn) { drawn_ = drawn; }
    bool Drawn() const { return drawn_; }
    /// Advances the live trails made before `orderLimit` at scaled time `now`: every one
    /// while drawn, else only those that destroy themselves once faded.
    void AdvanceTrails(float now, std::uint64_t orderLimit);

    /// Adds a line to `problems` for a slot and its renderer that disagree, a free slot that
    /// is taken, a queue whose links or ends do not meet, or a list of its that is unsound.
    /// The frame room's totals are checked against the shares of `components`.
    void Validate(const std::vector<Component*>& components,
                  std::vector<std::string>& problems) const override;

private:
    void Queue(MeshRenderer& renderer);
    void Dequeue(MeshRenderer& renderer);
    void Place(MeshRenderer& renderer);
    void FreeSlot(MeshRenderer& renderer);
    void MarkSlot(int slot);

    // Renderers waiting to be placed, oldest first, linked through themselves: nothing to
    // allocate however many change, and without a screen to drain it nothing piles up.
    MeshRenderer* queueFirst_ = nullptr;
    MeshRenderer* queueLast_ = nullptr;
    std::vector<MeshRenderer*> slotOwners_;
    std::vector<CubeInstance> instances_;
    std::vector<int> freeSlots_;
    std::vector<std::uint8_t> slotDirty_;
    std::vector<int> dirtySlots_;
    std::uint64_t materialRevision_ = 0;
    bool symbolsShown_ = false;
    /// Every slot's look must be read again (the symbols were switched).
    bool looksStale_ = false;
    CallbackList looseMeshes_;
    CallbackList trails_;
    CallbackList particles_;
    CallbackList graphics_;
    FrameRoom room_;
    bool drawn_ = true;
};

}  // namespace cf
