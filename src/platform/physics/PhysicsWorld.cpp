#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/Log.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/scene/GameObject.h"

namespace cf {
namespace {

// Arena cubes are one unit wide: a two-unit cell holds a handful of them.
constexpr float kCellSize = 2.0f;
// A collider spanning more cells than this (floors, long walls) is kept in a plain list
// instead of being written into hundreds of cells.
constexpr long kMaxCellsPerCollider = 64;
// A collider no wider than a cell lies in eight cells at most.
constexpr std::size_t kCellsPerCollider = 8;
constexpr std::size_t kMinSparePairs = 64;
constexpr int kCellBias = 1 << 20;

// Packs the cell coordinates into 21 bits each, shifted by 2^20 to be non-negative. This holds for
// cells from -1048576 to 1048575; the top bit stays clear, so no such key equals the grid's empty
// mark of -1.
std::int64_t CellKey(int x, int y, int z) {
    return (static_cast<std::int64_t>(x + kCellBias) << 42) |
           (static_cast<std::int64_t>(y + kCellBias) << 21) |
           static_cast<std::int64_t>(z + kCellBias);
}

// Floor, not truncation: x = -0.5 belongs to cell -1 and x = 0.5 to cell 0, where truncation would
// put both in cell 0.
glm::ivec3 CellOf(glm::vec3 p) {
    return glm::ivec3(glm::floor(p / kCellSize));
}

bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// The mix depends on the order of a and b, so keys have to come from MakeKey, which puts the lower
// address first.
std::size_t PhysicsWorld::PairHash::operator()(const PairKey& k) const {
    const std::size_t ha = std::hash<const void*>{}(k.a);
    const std::size_t hb = std::hash<const void*>{}(k.b);
    return ha ^ (hb + 0x9e3779b97f4a7c15ULL + (ha << 6) + (ha >> 2));
}

PhysicsWorld::~PhysicsWorld() {
    for (Entry& e : entries_) {
        e.collider->world_ = nullptr;
        e.collider->firstPair_ = nullptr;
    }
    for (Collider* c : made_) {
        c->home_ = nullptr;
    }
}

void PhysicsWorld::Track(Collider& collider) {
    collider.home_ = this;
    collider.homeSlot_ = made_.size();
    made_.push_back(&collider);
    MakeRoom(made_.size());
}

void PhysicsWorld::Untrack(Collider& collider) {
    Collider* last = made_.back();
    made_[collider.homeSlot_] = last;
    last->homeSlot_ = collider.homeSlot_;
    made_.pop_back();
    collider.home_ = nullptr;
}

void PhysicsWorld::MakeRoom(std::size_t colliders) {
    if (colliders <= room_) {
        return;
    }
    // Doubling keeps the cost of making colliders one by one linear.
    room_ = std::max(colliders, 2 * room_);
    // Every per-step list holds at most one item per collider.
    entries_.reserve(room_);
    watched_.reserve(room_);
    marked_.reserve(room_);
    active_.reserve(room_);
    scratch_.reserve(room_);
    cells_.Reserve(kCellsPerCollider * room_);
    const std::size_t pairs = pairs_.size() + sparePairs_.size();
    if (pairs < room_) {
        MakeSparePairs(room_ - pairs);
    }
}

void PhysicsWorld::MakeSparePairs(std::size_t count) {
    const std::size_t total = pairs_.size() + sparePairs_.size() + count;
    pairs_.reserve(total);
    sparePairs_.reserve(total);
    // A step reports at most every pair it starts.
    reports_.reserve(total);
    dispatching_.reserve(total);
    for (std::size_t i = 0; i < count; ++i) {
        // The pair of no colliders stands in while the spares are made.
        const auto made = pairs_.try_emplace(PairKey{}).first;
        sparePairs_.push_back(pairs_.extract(made));
    }
}

// Takes effect for rays at once, since Refresh gives the entry its shape, but for contacts only at
// the next step. A set world_ marks a live collider, so a second Add does nothing.
void PhysicsWorld::Add(Collider& collider) {
    if (collider.world_ != nullptr) {
        return;
    }
    collider.world_ = this;
    collider.slot_ = entries_.size();
    Entry& e = entries_.emplace_back();
    e.collider = &collider;
    e.transform = &collider.GetTransform();
    Refresh(e);
    Watch(e);
    // Binned at the next step, where it is by then: a pooled object is enabled where it was
    // parked, and a burst of them would crowd that cell.
    MarkMoved(collider);
}

void PhysicsWorld::Watch(Entry& e) {
    if (!e.watched) {
        e.watched = true;
        e.watchIndex = watched_.size();
        watched_.push_back(e.collider);
    }
}

// Moves the last watched collider into the gap and corrects its watchIndex through its slot_, so
// that slot_ must still be valid.
void PhysicsWorld::Unwatch(Entry& e) {
    if (e.watched) {
        Collider* last = watched_.back();
        watched_[e.watchIndex] = last;
        entries_[last->slot_].watchIndex = e.watchIndex;
        watched_.pop_back();
        e.watched = false;
    }
}

// The active flag means the collider is already in marked_, which keeps it from being listed
// twice. A static one is marked for the next step without being put on the watch list.
void PhysicsWorld::MarkMoved(Collider& collider) {
    if (collider.world_ != this) {
        return;
    }
    Entry& e = entries_[collider.slot_];
    if (!collider.isStatic) {
        Watch(e);
    }
    if (!e.active) {
        e.active = true;
        marked_.push_back(&collider);
    }
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.world_ != this) {
        return;
    }
    Entry& e = entries_[collider.slot_];
    while (collider.firstPair_ != nullptr) {
        ErasePair(*collider.firstPair_);
    }
    Unbin(e);
    Unwatch(e);
    if (e.active) {
        std::erase(marked_, &collider);
    }
    const std::size_t slot = collider.slot_;
    if (slot + 1 != entries_.size()) {
        entries_[slot] = std::move(entries_.back());
        entries_[slot].collider->slot_ = slot;
    }
    entries_.pop_back();
    collider.world_ = nullptr;
}

// Only the collider's own local values and the identity of its parent are compared. A parent that
// moves leaves them as they were, so such a move shows only through `moving` or MarkMoved.
bool PhysicsWorld::Changed(const Entry& e) const {
    const Collider& c = *e.collider;
    const Transform& t = *e.transform;
    return c.moving || t.LocalPosition() != e.localPosition ||
           t.LocalRotation() != e.localRotation || t.LocalScale() != e.localScale ||
           t.Parent() != e.parent || c.center != e.center || c.LocalExtent() != e.extent;
}

void PhysicsWorld::Refresh(Entry& e) {
    const Collider& c = *e.collider;
    const Transform& t = c.GetTransform();
    e.localPosition = t.LocalPosition();
    e.localRotation = t.LocalRotation();
    e.localScale = t.LocalScale();
    e.parent = t.Parent();
    e.center = c.center;
    e.extent = c.LocalExtent();
    e.shape = c.WorldShape();
    e.aabb = e.shape.Aabb();
}

void PhysicsWorld::Unbin(Entry& e) {
    if (!e.binned) {
        return;
    }
    e.binned = false;
    if (e.probe) {
        return;
    }
    if (e.large) {
        std::erase(large_, e.collider);
        return;
    }
    for (int x = e.cellMin.x; x <= e.cellMax.x; ++x) {
        for (int y = e.cellMin.y; y <= e.cellMax.y; ++y) {
            for (int z = e.cellMin.z; z <= e.cellMax.z; ++z) {
                cells_.Erase(CellKey(x, y, z), e.collider);
            }
        }
    }
}

void PhysicsWorld::Bin(Entry& e) {
    e.binned = true;
    if (!IsFinite(e.aabb.min) || !IsFinite(e.aabb.max)) {
        e.large = true;  // keeps a broken transform out of the hash; tests still run on it
        if (!e.probe) {
            large_.push_back(e.collider);
        }
        return;
    }
    e.cellMin = CellOf(e.aabb.min);
    e.cellMax = CellOf(e.aabb.max);
    const glm::ivec3 span = e.cellMax - e.cellMin + glm::ivec3(1);
    const long cells = static_cast<long>(span.x) * span.y * span.z;
    e.large = cells > kMaxCellsPerCollider;
    if (e.probe) {
        return;  // its cells are only where it looks
    }
    if (e.large) {
        large_.push_back(e.collider);
        return;
    }
    for (int x = e.cellMin.x; x <= e.cellMax.x; ++x) {
        for (int y = e.cellMin.y; y <= e.cellMax.y; ++y) {
            for (int z = e.cellMin.z; z <= e.cellMax.z; ++z) {
                cells_.Insert(CellKey(x, y, z), e.collider);
            }
        }
    }
}

void PhysicsWorld::AddPair(const PairKey& key) {
    if (sparePairs_.empty()) {
        // More pairs than colliders (a crowd on one wall): make as many again as are in use.
        MakeSparePairs(std::max(pairs_.size(), kMinSparePairs));
    }
    PairMap::node_type node = std::move(sparePairs_.back());
    sparePairs_.pop_back();
    node.key() = key;
    node.mapped() = ContactPair{.a = key.a, .b = key.b, .seen = step_};
    ContactPair& pair = pairs_.insert(std::move(node)).position->second;
    for (Collider* side : {key.a, key.b}) {
        pair.Next(side) = side->firstPair_;
        if (side->firstPair_ != nullptr) {
            side->firstPair_->Previous(side) = &pair;
        }
        side->firstPair_ = &pair;
    }
}

void PhysicsWorld::ErasePair(ContactPair& pair) {
    for (Collider* side : {pair.a, pair.b}) {
        ContactPair* previous = pair.Previous(side);
        ContactPair* next = pair.Next(side);
        (previous != nullptr ? previous->Next(side) : side->firstPair_) = next;
        if (next != nullptr) {
            next->Previous(side) = previous;
        }
    }
    sparePairs_.push_back(pairs_.extract(MakeKey(pair.a, pair.b)));
}

void PhysicsWorld::Candidates(const Entry& e, std::vector<Collider*>& out) {
    out.clear();
    ++visit_;
    auto visit = [&](Collider* other) {
        Entry& o = entries_[other->slot_];
        if (other != e.collider && o.visitStamp != visit_ && !o.probe) {
            o.visitStamp = visit_;
            out.push_back(other);
        }
    };
    for (Collider* other : large_) {
        visit(other);
    }
    if (e.large) {
        // A large mover is rare (a sweeping wall): test it against everything.
        for (Entry& o : entries_) {
            visit(o.collider);
        }
        return;
    }
    for (int x = e.cellMin.x; x <= e.cellMax.x; ++x) {
        for (int y = e.cellMin.y; y <= e.cellMax.y; ++y) {
            for (int z = e.cellMin.z; z <= e.cellMax.z; ++z) {
                cells_.ForEachIn(CellKey(x, y, z), visit);
            }
        }
    }
}

void PhysicsWorld::TestPair(const Entry& a, const Entry& b) {
    // The boxes first: they sit in the entries, while the layers need both objects.
    if (!a.aabb.Intersects(b.aabb)) {
        return;
    }
    GameObject& objectA = a.collider->GetGameObject();
    GameObject& objectB = b.collider->GetGameObject();
    if (&objectA == &objectB || !LayersCollide(objectA.Layer(), objectB.Layer())) {
        return;
    }
    const std::optional<ContactPoint> contact = ShapeContact(a.shape, b.shape);
    if (!contact) {
        return;
    }
    const PairKey key = MakeKey(a.collider, b.collider);
    if (const auto it = pairs_.find(key); it != pairs_.end()) {
        it->second.seen = step_;
        return;
    }
    AddPair(key);
    reports_.push_back({Ref<Collider>(a.collider), Ref<Collider>(b.collider),
                        a.collider->isTrigger || b.collider->isTrigger, *contact});
}

void PhysicsWorld::FixedStep() {
    ++step_;
    for (std::size_t i = 0; i < watched_.size();) {
        Collider* c = watched_[i];
        Entry& e = entries_[c->slot_];
        if (c->isStatic) {
            Unwatch(e);  // moves another collider into slot i
            continue;
        }
        if (!e.active && (e.probe || Changed(e))) {
            e.active = true;
            marked_.push_back(c);
        }
        ++i;
    }
    active_.clear();
    for (Collider* c : marked_) {
        Entry& e = entries_[c->slot_];
        Unbin(e);
        e.probe = c->probe;
        Refresh(e);
        Bin(e);
        active_.push_back(c->slot_);
    }
    marked_.clear();
    for (std::size_t index : active_) {
        Candidates(entries_[index], scratch_);
        const bool probe = entries_[index].probe;
        for (Collider* other : scratch_) {
            const Entry& o = entries_[other->slot_];
            // Two movers meet twice; the one listed first takes the pair. No one meets a
            // probe but itself.
            if (o.active && other->slot_ < index && !probe) {
                continue;
            }
            TestPair(entries_[index], o);
        }
    }
    // Pairs of a mover that were not seen again have come apart.
    for (std::size_t index : active_) {
        Collider* self = entries_[index].collider;
        for (ContactPair* pair = self->firstPair_; pair != nullptr;) {
            ContactPair* next = pair->Next(self);
            if (pair->seen != step_) {
                ErasePair(*pair);
            }
            pair = next;
        }
    }
    for (std::size_t index : active_) {
        entries_[index].active = false;
    }
    Dispatch();
}

void PhysicsWorld::Dispatch() {
    // Handlers never step the world, so nothing adds reports while these are delivered.
    dispatching_.swap(reports_);
    // Tells each component on self's object. The list is copied first because a handler may change
    // the object's components, and each is checked again right before its call.
    auto deliver = [&](Collider* self, Collider* other, bool trigger, const ContactPoint& c) {
        receivers_.clear();
        for (const auto& component : self->GetGameObject().Components()) {
            receivers_.emplace_back(component.get());
        }
        Collision& collision = collision_;
        collision.other = nullptr;
        collision.otherCollider = nullptr;
        collision.thisCollider = nullptr;
        collision.contacts.clear();
        if (!trigger) {
            collision.other = &other->GetGameObject();
            collision.otherCollider = other;
            collision.thisCollider = self;
            collision.contacts.push_back(c);
        }
        for (const Ref<Component>& ref : receivers_) {
            Component* component = ref.Get();
            if (component == nullptr || !component->IsActiveAndEnabled()) {
                continue;
            }
            if (trigger) {
                component->OnTriggerEnter(*other);
            } else {
                component->OnContact(collision);
            }
        }
    };
    for (const PendingReport& report : dispatching_) {
        // An earlier report's handler may have disabled or destroyed either side.
        Collider* a = report.a.Get();
        Collider* b = report.b.Get();
        if (a == nullptr || b == nullptr || a->world_ != this || b->world_ != this) {
            continue;
        }
        deliver(a, b, report.trigger, report.contact);
        // The handlers for a may have removed either side, so both are looked up again before b is
        // told.
        a = report.a.Get();
        b = report.b.Get();
        if (a == nullptr || b == nullptr || a->world_ != this || b->world_ != this) {
            continue;
        }
        ContactPoint flipped = report.contact;
        // b needs the normal from its own side: (0, 1, 0) for a becomes (0, -1, 0).
        flipped.normal = -flipped.normal;
        deliver(b, a, report.trigger, flipped);
    }
    dispatching_.clear();
}

// Makes the direction a unit vector, so distances are in world units: (0, 0, 5) becomes (0, 0, 1).
// On failure `unit` stays as it was, and only the world's first failure is logged.
bool PhysicsWorld::NormaliseRay(const Ray& ray, Ray& unit) {
    const float length = glm::length(ray.direction);
    if (!(length > 1e-8f) || !std::isfinite(length) || !IsFinite(ray.origin)) {
        if (!warnedZeroDirection_) {
            warnedZeroDirection_ = true;
            LogError("Raycast: the ray has a zero or invalid direction; it hits nothing");
        }
        return false;
    }
    unit.origin = ray.origin;
    unit.direction = ray.direction / length;
    return true;
}

void PhysicsWorld::CollectRayHits(const Ray& unit, float maxDistance, int layer,
                                  std::vector<RaycastHit>& out, bool nearestOnly) {
    // Turns away a negative or NaN distance; infinity passes.
    if (!(maxDistance >= 0.0f)) {
        return;
    }
    for (Entry& e : entries_) {
        GameObject& object = e.collider->GetGameObject();
        if (layer != kAllLayers && object.Layer() != layer) {
            continue;
        }
        // A collider moved since the last step is cast against where it is now.
        const ColliderShape shape = e.watched && Changed(e) ? e.collider->WorldShape() : e.shape;
        // After a hit at 9 the next shapes are cast only up to 9, so a later hit can simply
        // replace the one held. For this `out` has to be empty at the start.
        const float limit = nearestOnly && !out.empty() ? out.front().distance : maxDistance;
        const std::optional<ShapeHit> hit = ShapeRaycast(shape, unit, limit);
        if (!hit) {
            continue;
        }
        RaycastHit result{hit->point, hit->normal, hit->distance, e.collider, &object};
        if (nearestOnly) {
            out.assign(1, result);
        } else {
            out.push_back(result);
        }
    }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layer) {
    Ray unit;
    if (!NormaliseRay(ray, unit)) {
        return std::nullopt;
    }
    std::vector<RaycastHit> hits;
    CollectRayHits(unit, maxDistance, layer, hits, true);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layer) {
    std::vector<RaycastHit> hits;
    Ray unit;
    if (!NormaliseRay(ray, unit)) {
        return hits;
    }
    CollectRayHits(unit, maxDistance, layer, hits, false);
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
        return x.distance < y.distance;
    });
    return hits;
}

// Writes both directions, so the table stays symmetric: turning off 2 and 5 clears bit 5 of mask 2
// and bit 2 of mask 5.
void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        LogError("SetLayersCollide: layer out of range 0..31: " + std::to_string(a) + ", " +
                 std::to_string(b));
        return;
    }
    if (collide) {
        layerMask_[a] |= 1u << b;
        layerMask_[b] |= 1u << a;
    } else {
        layerMask_[a] &= ~(1u << b);
        layerMask_[b] &= ~(1u << a);
    }
}

// Reading a's mask is enough, since b's holds the same answer. A layer outside 0 to 31 has no mask
// and meets everything.
bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        return true;
    }
    return (layerMask_[a] >> b & 1u) != 0;
}

}  // namespace cf
