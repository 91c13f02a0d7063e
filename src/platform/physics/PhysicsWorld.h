#pragma once

#include <array>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderGrid.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Ray.h"

namespace cf {

/// Two colliders that touch, in the lists of both.
struct ContactPair {
    Collider* a = nullptr;
    Collider* b = nullptr;
    /// The step that last saw them touch.
    std::uint64_t seen = 0;
    ContactPair* previousOfA = nullptr;
    ContactPair* nextOfA = nullptr;
    ContactPair* previousOfB = nullptr;
    ContactPair* nextOfB = nullptr;

    ContactPair*& Previous(const Collider* side) { return side == a ? previousOfA : previousOfB; }
    ContactPair*& Next(const Collider* side) { return side == a ? nextOfA : nextOfB; }
};

/// The collision service of one engine: keeps the active colliders, finds the pairs that start
/// to touch at each physics step and reports them, and answers ray casts.
///
/// Colliders that do not move stay in a spatial hash and are only tested against by the ones
/// that moved (or are flagged `moving`); those flagged `isStatic` are not even looked at, and
/// probes look without being in the hash. A solid
/// pair is reported when it begins to touch; a pair with a trigger is reported once per entry, and
/// again only after the two were apart.
///
/// The world keeps room for every collider that exists, live or not (pooled shots wait
/// disabled), so a step allocates nothing while the colliders keep to their usual sizes.
class PhysicsWorld : public EngineSystem {
public:
    static constexpr int kLayerCount = 32;
    /// Casts against every layer.
    static constexpr int kAllLayers = -1;
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    PhysicsWorld() = default;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    void FixedStep() override;

    /// The nearest collider on `layer` that the ray enters within `maxDistance`. A ray that
    /// starts inside a collider does not hit that one. Triggers are hit too.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kUnlimited,
                                      int layer = kAllLayers);
    /// Every collider on `layer` the ray enters within `maxDistance`, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kUnlimited,
                                       int layer = kAllLayers);

    /// Whether colliders on the two layers meet at all (all pairs do by default).
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    std::size_t ColliderCount() const { return entries_.size(); }

private:
    friend class Collider;

    struct Entry {
        Collider* collider = nullptr;
        const Transform* transform = nullptr;
        ColliderShape shape;
        Bounds aabb;
        glm::ivec3 cellMin{0};
        glm::ivec3 cellMax{-1};
        bool large = false;
        bool binned = false;
        // What the cached shape was made from.
        glm::vec3 localPosition{0.0f};
        glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 localScale{1.0f};
        GameObject* parent = nullptr;
        glm::vec3 center{0.0f};
        glm::vec3 extent{0.0f};
        std::uint64_t visitStamp = 0;
        /// Index in `watched_`, for colliders that are not static.
        std::size_t watchIndex = 0;
        bool watched = false;
        bool active = false;
        bool probe = false;
    };

    struct PairKey {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        std::size_t operator()(const PairKey& k) const;
    };

    void Track(Collider& collider);
    void Untrack(Collider& collider);
    /// Sizes every store for `colliders` live at once.
    void MakeRoom(std::size_t colliders);
    void MakeSparePairs(std::size_t count);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void MarkMoved(Collider& collider);
    void Watch(Entry& e);
    void Unwatch(Entry& e);
    bool Changed(const Entry& e) const;
    void Refresh(Entry& e);
    void Unbin(Entry& e);
    void Bin(Entry& e);
    void AddPair(const PairKey& key);
    // Nodes keep their place in memory, so the pairs link to each other.
    using PairMap = std::unordered_map<PairKey, ContactPair, PairHash>;
    void ErasePair(ContactPair& pair);
    void Candidates(const Entry& e, std::vector<Collider*>& out);
    void TestPair(const Entry& a, const Entry& b);
    void Dispatch();
    bool NormaliseRay(const Ray& ray, Ray& unit);
    void CollectRayHits(const Ray& unit, float maxDistance, int layer, std::vector<RaycastHit>& out,
                        bool nearestOnly);
    static PairKey MakeKey(Collider* a, Collider* b) {
        return a < b ? PairKey{a, b} : PairKey{b, a};
    }

    struct PendingReport {
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger = false;
        /// From a's side.
        ContactPoint contact;
    };

    std::vector<Entry> entries_;
    /// Every collider made in this world and not yet freed.
    std::vector<Collider*> made_;
    /// The live colliders the stores are sized for.
    std::size_t room_ = 0;
    ColliderGrid cells_;
    std::vector<Collider*> large_;
    /// Colliders whose transforms are looked at every step.
    std::vector<Collider*> watched_;
    /// Colliders to refresh at the next step whatever their transform says.
    std::vector<Collider*> marked_;
    PairMap pairs_;
    std::vector<PendingReport> reports_;
    std::vector<Collider*> scratch_;
    // Movers touch and leave all the time: ended pairs are kept for reuse.
    std::vector<PairMap::node_type> sparePairs_;
    /// Slots of this step's movers.
    std::vector<std::size_t> active_;
    /// The reports being delivered, and what delivering one needs.
    std::vector<PendingReport> dispatching_;
    std::vector<Ref<Component>> receivers_;
    Collision collision_;
    std::array<std::uint32_t, kLayerCount> layerMask_ = MakeFullMasks();
    std::uint64_t step_ = 0;
    std::uint64_t visit_ = 0;
    bool warnedZeroDirection_ = false;

    static std::array<std::uint32_t, kLayerCount> MakeFullMasks() {
        std::array<std::uint32_t, kLayerCount> masks{};
        masks.fill(0xFFFFFFFFu);
        return masks;
    }
};

/// The current engine's collision service, made on first use.
inline PhysicsWorld& Physics() {
    return Engine::Current().GetService<PhysicsWorld>();
}

}  // namespace cf
