#include "platform/render/RenderRegistry.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <typeinfo>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"

namespace cf {
namespace {

constexpr std::uint8_t kLooseMeshBit = 16;
constexpr std::uint8_t kTrailBit = 32;
constexpr std::uint8_t kParticleBit = 64;
constexpr std::uint8_t kGraphicBit = 128;

bool IsLive(const Component& c) {
    return c.IsActiveAndEnabled();
}

// For a unit quaternion |w| is the cosine of half the turn: 0.99999 means about 0.26 degrees, so
// 0.51 in full. The absolute value accepts both q and -q, which are the same rotation. A cube
// turned by 90 degrees has w near 0.71 and is drawn loose.
bool IsAxisAligned(const glm::quat& q) {
    // Turned by less than about half a degree: close enough to draw as a batched box.
    return std::abs(q.w) > 0.99999f;
}

bool SameInstance(const CubeInstance& a, const CubeInstance& b) {
    return a.position == b.position && a.scale == b.scale && a.color == b.color &&
           a.symbol == b.symbol;
}

// A freed slot draws nothing until a cube takes it again.
constexpr CubeInstance kHidden{glm::vec3(0.0f), glm::vec3(0.0f), glm::vec4(0.0f)};

}  // namespace

RenderRegistry::RenderRegistry()
    : looseMeshes_(kLooseMeshBit,
                   [](const Component& c) {
                       // Place is the one method that adds to this list, and it adds mesh
                       // renderers, so the cast holds. Testing `loose_` rejects a renderer that is
                       // still enabled but has gone back to a slot.
                       return IsLive(c) && static_cast<const MeshRenderer&>(c).loose_;
                   }),
      trails_(kTrailBit, IsLive),
      particles_(kParticleBit, IsLive),
      graphics_(kGraphicBit, IsLive) {}

void RenderRegistry::Enabled(MeshRenderer& renderer) {
    if (renderer.mesh != MeshKind::Cube || renderer.unlit) {
        // Drawn one by one: counted when first enabled, which for a pooled one is when its pool
        // is made.
        renderer.room_.Set({.meshes = 1});
    }
    // The flag pairs each AddWatcher with one RemoveWatcher, even if Enabled runs twice.
    if (!renderer.watching_) {
        renderer.watching_ = true;
        renderer.GetTransform().AddWatcher();
    }
    // Nothing is placed yet, so a position or colour set later but before Refresh still counts.
    Queue(renderer);
}

// Each step tests its own flag: a renderer disabled before its first Refresh is queued but has no
// slot, and a second call finds nothing left to undo.
void RenderRegistry::Disabled(MeshRenderer& renderer) {
    if (renderer.watching_) {
        renderer.watching_ = false;
        renderer.GetTransform().RemoveWatcher();
    }
    if (renderer.slot_ >= 0) {
        FreeSlot(renderer);
    }
    if (renderer.queued_) {
        Dequeue(renderer);
    }
    if (renderer.loose_) {
        renderer.loose_ = false;
        looseMeshes_.MarkStale();
    }
}

void RenderRegistry::Changed(MeshRenderer& renderer) {
    // A disabled renderer needs no entry: Enabled queues it later, and Place reads its look then.
    if (renderer.IsActiveAndEnabled()) {
        Queue(renderer);
    }
}

void RenderRegistry::SetSymbolsShown(bool shown) {
    if (shown != symbolsShown_) {
        symbolsShown_ = shown;
        looksStale_ = true;
    }
}

float RenderRegistry::SymbolOf(const MeshRenderer& renderer) const {
    return symbolsShown_ ? static_cast<float>(renderer.DrawSymbol()) : 0.0f;
}

void RenderRegistry::Enabled(TrailRenderer& trail) {
    // Room for every trail counted, so trails coming back from their pools never grow it.
    trails_.Reserve(room_.trails);
    trails_.Add(trail);
}

void RenderRegistry::AdvanceTrails(float now, std::uint64_t orderLimit) {
    trails_.Walk(orderLimit, [this, now](Component& c) {
        auto& trail = static_cast<TrailRenderer&>(c);
        if (drawn_ || trail.autoDestruct) {
            trail.Advance(now);
        }
    });
}

void RenderRegistry::Enabled(ParticleSystem& system) {
    particles_.Add(system);
}

void RenderRegistry::Moved(GameObject& object) {
    for (const auto& c : object.Components()) {
        // Final: told by its exact type, cheaper than a cast.
        const Component& component = *c;
        auto* renderer = typeid(component) == typeid(MeshRenderer)
                             ? static_cast<MeshRenderer*>(c.get())
                             : nullptr;
        // Only a cube can move into or out of the batch; any other mesh is drawn one by one
        // from where it is, so a moving shot needs no queueing.
        if (renderer != nullptr && renderer->watching_ &&
            !(renderer->loose_ && renderer->mesh != MeshKind::Cube)) {
            Queue(*renderer);
        }
    }
}

void RenderRegistry::Forget(Component& component) {
    for (CallbackList* list : {&looseMeshes_, &trails_, &particles_, &graphics_}) {
        list->Forget(component);
    }
}

void RenderRegistry::LiveChanged(Component& component) {
    for (CallbackList* list : {&looseMeshes_, &trails_, &particles_, &graphics_}) {
        if (list->Lists(component)) {
            list->MarkStale();
        }
    }
}

void RenderRegistry::Queue(MeshRenderer& renderer) {
    // One entry covers any number of changes, because Place reads the renderer only when the queue
    // is drained.
    if (renderer.queued_) {
        return;
    }
    renderer.queued_ = true;
    renderer.queuePrevious_ = queueLast_;
    renderer.queueNext_ = nullptr;
    (queueLast_ != nullptr ? queueLast_->queueNext_ : queueFirst_) = &renderer;
    queueLast_ = &renderer;
}

void RenderRegistry::Dequeue(MeshRenderer& renderer) {
    assert(renderer.queued_ && "only a queued renderer has links to undo");
    (renderer.queuePrevious_ != nullptr ? renderer.queuePrevious_->queueNext_ : queueFirst_) =
        renderer.queueNext_;
    (renderer.queueNext_ != nullptr ? renderer.queueNext_->queuePrevious_ : queueLast_) =
        renderer.queuePrevious_;
    renderer.queuePrevious_ = nullptr;
    renderer.queueNext_ = nullptr;
    renderer.queued_ = false;
}

// The flag mirrors membership in `dirtySlots_`, so a slot freed and taken again between two
// refreshes is listed once.
void RenderRegistry::MarkSlot(int slot) {
    auto& flag = slotDirty_[static_cast<std::size_t>(slot)];
    if (flag == 0) {
        flag = 1;
        dirtySlots_.push_back(slot);
    }
}

// The slot is hidden and kept for reuse rather than erased, because erasing would shift the slot
// numbers other renderers hold.
void RenderRegistry::FreeSlot(MeshRenderer& renderer) {
    const int slot = renderer.slot_;
    renderer.slot_ = -1;
    slotOwners_[static_cast<std::size_t>(slot)] = nullptr;
    instances_[static_cast<std::size_t>(slot)] = kHidden;
    freeSlots_.push_back(slot);
    MarkSlot(slot);
}

void RenderRegistry::Place(MeshRenderer& renderer) {
    const Transform& t = renderer.GetTransform();
    if (renderer.mesh != MeshKind::Cube || renderer.unlit || !IsAxisAligned(t.Rotation())) {
        if (renderer.slot_ >= 0) {
            FreeSlot(renderer);
        }
        if (!renderer.loose_) {
            renderer.loose_ = true;
            renderer.room_.Set({.meshes = 1});
            looseMeshes_.Reserve(room_.meshes);
            looseMeshes_.Add(renderer);
        }
        return;
    }
    if (renderer.loose_) {
        renderer.loose_ = false;
        looseMeshes_.MarkStale();
    }
    const CubeInstance instance{t.Position(), t.LossyScale(), renderer.DrawColor(),
                                SymbolOf(renderer)};
    if (renderer.slot_ < 0) {
        if (freeSlots_.empty()) {
            renderer.slot_ = static_cast<int>(instances_.size());
            instances_.push_back(instance);
            slotOwners_.push_back(&renderer);
            slotDirty_.push_back(0);
        } else {
            renderer.slot_ = freeSlots_.back();
            freeSlots_.pop_back();
            instances_[static_cast<std::size_t>(renderer.slot_)] = instance;
            slotOwners_[static_cast<std::size_t>(renderer.slot_)] = &renderer;
        }
        MarkSlot(renderer.slot_);
        return;
    }
    CubeInstance& held = instances_[static_cast<std::size_t>(renderer.slot_)];
    if (!SameInstance(held, instance)) {
        held = instance;
        MarkSlot(renderer.slot_);
    }
}

void RenderRegistry::Refresh(std::vector<int>& dirtySlots) {
    while (queueFirst_ != nullptr) {
        MeshRenderer& renderer = *queueFirst_;
        Dequeue(renderer);
        Place(renderer);
    }
    // A shared material's colour or symbol shows on every cube that uses it, and switching
    // the symbols changes them all: look at them all again.
    if (Material::ColorRevision() != materialRevision_ || looksStale_) {
        materialRevision_ = Material::ColorRevision();
        looksStale_ = false;
        for (std::size_t slot = 0; slot < slotOwners_.size(); ++slot) {
            const MeshRenderer* owner = slotOwners_[slot];
            if (owner == nullptr) {
                continue;
            }
            CubeInstance& held = instances_[slot];
            const glm::vec4 color = owner->DrawColor();
            const float symbol = SymbolOf(*owner);
            if (color != held.color || symbol != held.symbol) {
                held.color = color;
                held.symbol = symbol;
                MarkSlot(static_cast<int>(slot));
            }
        }
    }
    dirtySlots.clear();
    for (const int slot : dirtySlots_) {
        slotDirty_[static_cast<std::size_t>(slot)] = 0;
        dirtySlots.push_back(slot);
    }
    dirtySlots_.clear();
}

void RenderRegistry::Validate(const std::vector<Component*>& components,
                              std::vector<std::string>& problems) const {
    // The frame's room is the sum of every drawing component's share: a share counted twice
    // or never given back would let a busy frame outgrow it.
    const FrameRoom& room = room_;
    FrameRoom shares;
    const auto addShare = [&](const Component& component) {
        const FrameRoomShare* share = nullptr;
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(&component)) {
            share = &mesh->RoomShare();
        } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(&component)) {
            share = &trail->RoomShare();
        } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(&component)) {
            share = &particles->RoomShare();
        }
        if (share != nullptr && share->CountsIn(room)) {
            shares.meshes += share->Mine().meshes;
            shares.trails += share->Mine().trails;
            shares.trailPoints += share->Mine().trailPoints;
            shares.particles += share->Mine().particles;
        }
    };
    for (const Component* component : components) {
        if (component != nullptr) {
            addShare(*component);
        }
    }
    const auto roomProblem = [&problems](const char* what, std::size_t total, std::size_t sum) {
        if (total != sum) {
            problems.push_back(std::string("frame room: ") + what + " total " +
                               std::to_string(total) + " but the shares add up to " +
                               std::to_string(sum));
        }
    };
    roomProblem("meshes", room.meshes, shares.meshes);
    roomProblem("trails", room.trails, shares.trails);
    roomProblem("trail points", room.trailPoints, shares.trailPoints);
    roomProblem("particles", room.particles, shares.particles);
    if (instances_.size() != slotOwners_.size()) {
        problems.push_back("render registry: " + std::to_string(instances_.size()) +
                           " instances for " + std::to_string(slotOwners_.size()) + " slots");
    }
    std::size_t empty = 0;
    for (std::size_t slot = 0; slot < slotOwners_.size(); ++slot) {
        const MeshRenderer* owner = slotOwners_[slot];
        if (owner == nullptr) {
            ++empty;
        } else if (owner->slot_ != static_cast<int>(slot)) {
            problems.push_back("render registry: slot " + std::to_string(slot) +
                               " is held by a renderer that names slot " +
                               std::to_string(owner->slot_));
        }
    }
    for (int slot : freeSlots_) {
        if (slot < 0 || static_cast<std::size_t>(slot) >= slotOwners_.size() ||
            slotOwners_[static_cast<std::size_t>(slot)] != nullptr) {
            problems.push_back("render registry: free slot " + std::to_string(slot) +
                               " is taken or out of range");
        }
    }
    if (freeSlots_.size() != empty) {
        problems.push_back("render registry: " + std::to_string(empty) + " empty slots but " +
                           std::to_string(freeSlots_.size()) + " on the free list");
    }
    const MeshRenderer* previous = nullptr;
    for (const MeshRenderer* r = queueFirst_; r != nullptr; r = r->queueNext_) {
        if (!r->queued_ || r->queuePrevious_ != previous) {
            problems.push_back("render registry: the queue's links do not run both ways");
            break;
        }
        previous = r;
    }
    if (previous != queueLast_) {
        problems.push_back("render registry: the queue's last renderer is not its end");
    }
    looseMeshes_.Validate("render registry loose meshes", problems);
    trails_.Validate("render registry trails", problems);
    particles_.Validate("render registry particles", problems);
    graphics_.Validate("render registry graphics", problems);
}

}  // namespace cf
