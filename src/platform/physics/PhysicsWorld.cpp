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
constexpr std::size_t kCollidersPerCell = 8;
constexpr std::size_t kPartnersPerCollider = 8;
constexpr std::size_t kMinSpareCells = 64;
constexpr std::size_t kMinSparePairs = 64;
constexpr std::size_t kMinSparePartners = 64;
constexpr int kCellBias = 1 << 20;

std::int64_t CellKey(int x, int y, int z) {
    return (static_cast<std::int64_t>(x + kCellBias) << 42) |
           (static_cast<std::int64_t>(y + kCellBias) << 21) |
           static_cast<std::int64_t>(z + kCellBias);
}

glm::ivec3 CellOf(glm::vec3 p) {
    return glm::ivec3(glm::floor(p / kCellSize));
}

bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

std::size_t PhysicsWorld::PairHash::operator()(const PairKey& k) const {
    const std::size_t ha = std::hash<const void*>{}(k.a);
    const std::size_t hb = std::hash<const void*>{}(k.b);
    return ha ^ (hb + 0x9e3779b97f4a7c15ULL + (ha << 6) + (ha >> 2));
}

PhysicsWorld::~PhysicsWorld() {
    for (Entry& e : entries_) {
        e.collider->world_ = nullptr;
    }
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.world_ != nullptr) {
        return;
    }
    collider.world_ = this;
    collider.slot_ = entries_.size();
    Entry& e = entries_.emplace_back();
    // Every per-step list holds at most one item per collider: sized with the colliders, no
    // step grows them.
    const std::size_t room = entries_.capacity();
    sparePartners_.reserve(room + kMinSparePartners);
    watched_.reserve(room);
    marked_.reserve(room);
    active_.reserve(room);
    scratch_.reserve(room);
    if (sparePartners_.empty()) {
        // Room for partners is made before play touches a collider: a first touch in play would
        // allocate. Made in batches, so a few colliders beyond the peak allocate nothing either.
        for (std::size_t i = 0; i < kMinSparePartners; ++i) {
            sparePartners_.emplace_back().reserve(kPartnersPerCollider);
        }
    }
    e.partners = std::move(sparePartners_.back());
    sparePartners_.pop_back();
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

void PhysicsWorld::Unwatch(Entry& e) {
    if (e.watched) {
        Collider* last = watched_.back();
        watched_[e.watchIndex] = last;
        entries_[last->slot_].watchIndex = e.watchIndex;
        watched_.pop_back();
        e.watched = false;
    }
}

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
    for (Collider* partner : e.partners) {
        ErasePair(MakeKey(&collider, partner));
        std::erase(entries_[partner->slot_].partners, &collider);
    }
    e.partners.clear();
    sparePartners_.push_back(std::move(e.partners));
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
    if (e.large) {
        std::erase(large_, e.collider);
        return;
    }
    for (int x = e.cellMin.x; x <= e.cellMax.x; ++x) {
        for (int y = e.cellMin.y; y <= e.cellMax.y; ++y) {
            for (int z = e.cellMin.z; z <= e.cellMax.z; ++z) {
                const auto it = cells_.find(CellKey(x, y, z));
                if (it == cells_.end()) {
                    continue;
                }
                std::vector<Collider*>& list = it->second;
                const auto found = std::find(list.begin(), list.end(), e.collider);
                if (found != list.end()) {
                    *found = list.back();
                    list.pop_back();
                }
                if (list.empty()) {
                    spareCells_.push_back(cells_.extract(it));
                }
            }
        }
    }
}

void PhysicsWorld::Bin(Entry& e) {
    if (!IsFinite(e.aabb.min) || !IsFinite(e.aabb.max)) {
        e.large = true;  // keeps a broken transform out of the hash; tests still run on it
        large_.push_back(e.collider);
        e.binned = true;
        return;
    }
    e.cellMin = CellOf(e.aabb.min);
    e.cellMax = CellOf(e.aabb.max);
    const glm::ivec3 span = e.cellMax - e.cellMin + glm::ivec3(1);
    const long cells = static_cast<long>(span.x) * span.y * span.z;
    e.large = cells > kMaxCellsPerCollider;
    e.binned = true;
    if (e.large) {
        large_.push_back(e.collider);
        return;
    }
    for (int x = e.cellMin.x; x <= e.cellMax.x; ++x) {
        for (int y = e.cellMin.y; y <= e.cellMax.y; ++y) {
            for (int z = e.cellMin.z; z <= e.cellMax.z; ++z) {
                Cell(CellKey(x, y, z)).push_back(e.collider);
            }
        }
    }
}

std::vector<Collider*>& PhysicsWorld::Cell(std::int64_t key) {
    if (const auto it = cells_.find(key); it != cells_.end()) {
        return it->second;
    }
    if (spareCells_.empty()) {
        // Out of spares: make as many again as are in use, so the hash reaches its size in a
        // few steps. Negative keys are never a cell's, so they can stand in while making them.
        const std::size_t batch = std::max(cells_.size(), kMinSpareCells);
        spareCells_.reserve(cells_.size() + batch);
        for (std::size_t i = 0; i < batch; ++i) {
            const auto made = cells_.try_emplace(-1 - static_cast<std::int64_t>(i)).first;
            made->second.reserve(kCollidersPerCell);
            spareCells_.push_back(cells_.extract(made));
        }
    }
    CellMap::node_type node = std::move(spareCells_.back());
    spareCells_.pop_back();
    node.key() = key;
    return cells_.insert(std::move(node)).position->second;
}

void PhysicsWorld::AddPair(const PairKey& key) {
    if (sparePairs_.empty()) {
        // Out of spares: make as many again as are in use (and the buckets for them), so the
        // contacts of a busy arena stop costing allocations after a few rounds.
        const std::size_t batch = std::max(pairs_.size(), kMinSparePairs);
        pairs_.reserve(pairs_.size() + batch + 1);
        sparePairs_.reserve(pairs_.size() + batch + 1);
        // A step reports at most every pair it starts.
        reports_.reserve(pairs_.size() + batch + 1);
        dispatching_.reserve(pairs_.size() + batch + 1);
        for (std::size_t i = 0; i < batch; ++i) {
            // The pair of no colliders stands in while the spares are made.
            const auto made = pairs_.try_emplace(PairKey{}, 0).first;
            sparePairs_.push_back(pairs_.extract(made));
        }
    }
    PairMap::node_type node = std::move(sparePairs_.back());
    sparePairs_.pop_back();
    node.key() = key;
    node.mapped() = step_;
    pairs_.insert(std::move(node));
}

void PhysicsWorld::ErasePair(const PairKey& key) {
    if (const auto it = pairs_.find(key); it != pairs_.end()) {
        sparePairs_.push_back(pairs_.extract(it));
    }
}

void PhysicsWorld::Candidates(const Entry& e, std::vector<Collider*>& out) {
    out.clear();
    ++visit_;
    auto visit = [&](Collider* other) {
        Entry& o = entries_[other->slot_];
        if (other != e.collider && o.visitStamp != visit_) {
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
                const auto it = cells_.find(CellKey(x, y, z));
                if (it != cells_.end()) {
                    for (Collider* other : it->second) {
                        visit(other);
                    }
                }
            }
        }
    }
}

void PhysicsWorld::AddPartner(Entry& e, Collider* partner) {
    // Partner lists pass from removed colliders to new ones; a list that must grow at all grows
    // to room for a crowd at once, so a list seldom grows twice.
    if (e.partners.size() == e.partners.capacity()) {
        e.partners.reserve(std::max(kPartnersPerCollider, 2 * e.partners.size()));
    }
    e.partners.push_back(partner);
}

void PhysicsWorld::TestPair(const Entry& a, const Entry& b) {
    GameObject& objectA = a.collider->GetGameObject();
    GameObject& objectB = b.collider->GetGameObject();
    if (&objectA == &objectB || !LayersCollide(objectA.Layer(), objectB.Layer()) ||
        !a.aabb.Intersects(b.aabb)) {
        return;
    }
    const std::optional<ContactPoint> contact = ShapeContact(a.shape, b.shape);
    if (!contact) {
        return;
    }
    const PairKey key = MakeKey(a.collider, b.collider);
    if (const auto it = pairs_.find(key); it != pairs_.end()) {
        it->second = step_;
        return;
    }
    AddPair(key);
    AddPartner(entries_[a.collider->slot_], b.collider);
    AddPartner(entries_[b.collider->slot_], a.collider);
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
        if (!e.active && Changed(e)) {
            e.active = true;
            marked_.push_back(c);
        }
        ++i;
    }
    active_.clear();
    for (Collider* c : marked_) {
        Entry& e = entries_[c->slot_];
        Unbin(e);
        Refresh(e);
        Bin(e);
        active_.push_back(c->slot_);
    }
    marked_.clear();
    for (std::size_t index : active_) {
        Candidates(entries_[index], scratch_);
        for (Collider* other : scratch_) {
            const Entry& o = entries_[other->slot_];
            // Two movers meet twice; the one listed first takes the pair.
            if (o.active && other->slot_ < index) {
                continue;
            }
            TestPair(entries_[index], o);
        }
    }
    // Pairs of a mover that were not seen again have come apart.
    for (std::size_t index : active_) {
        Entry& e = entries_[index];
        Collider* self = e.collider;
        for (std::size_t p = 0; p < e.partners.size();) {
            Collider* partner = e.partners[p];
            const auto it = pairs_.find(MakeKey(self, partner));
            if (it != pairs_.end() && it->second == step_) {
                ++p;
                continue;
            }
            ErasePair(MakeKey(self, partner));
            std::erase(entries_[partner->slot_].partners, self);
            e.partners[p] = e.partners.back();
            e.partners.pop_back();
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
        a = report.a.Get();
        b = report.b.Get();
        if (a == nullptr || b == nullptr || a->world_ != this || b->world_ != this) {
            continue;
        }
        ContactPoint flipped = report.contact;
        flipped.normal = -flipped.normal;
        deliver(b, a, report.trigger, flipped);
    }
    dispatching_.clear();
}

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

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        return true;
    }
    return (layerMask_[a] >> b & 1u) != 0;
}

}  // namespace cf
