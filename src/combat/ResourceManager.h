#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "combat/Pool.h"
#include "core/SceneSingleton.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

namespace cf {

class GameObject;
class IPooledObject;

/// Authored pools of a level's `ResourceManager`.
struct ResourceManagerSettings {
    /// Registered in this order when the manager is created.
    std::vector<Pool> pools;
};

/// Tagged pools of reusable scene objects. A spawn activates an object of the pool and tells
/// its `IPooledObject` components; the object goes back simply by deactivating itself. The
/// manager owns every pooled object and keeps it in its own scene.
class ResourceManager : public Component, public SceneSingleton<ResourceManager> {
public:
    explicit ResourceManager(ResourceManagerSettings settings = {});

    /// Registers every authored pool, in list order.
    void InitializeDefaultPools();
    /// Registers a pool at run time; `objects` receives the new copies in creation order,
    /// and stays empty when `tag` is already registered (that pool is left as it was).
    void AddPool(const std::string& tag, const Template& templateObject, int size,
                 std::vector<GameObject*>& objects);
    /// The next free object of the pool, activated at `position`; the pool grows when its front
    /// object is still in use. Nullptr (and an information line) for an unregistered tag.
    GameObject* SpawnFromPool(std::string_view tag, glm::vec3 position);
    /// Adds `count` to what the pool is asked to hold at once. The pools grow to that many over
    /// the next frames, `kCopiesPerFrame` copies a frame between them, so that play never has
    /// to and no frame of a level's start makes every turret's shots. Nothing for an unknown
    /// tag.
    void Reserve(std::string_view tag, int count);
    static constexpr int kCopiesPerFrame = 64;
    /// Replaces every object of the pool with as many inactive copies of `templateObject`;
    /// growth still copies the template registered first.
    void UpdatePool(std::string_view tag, const Template& templateObject);
    /// Destroys and forgets every pool whose tag contains "Projectile".
    void CleanProjectilePools();
    /// The pool's objects, front of the queue first; empty (and an error) for an unknown tag.
    std::vector<GameObject*> GetObjectReferenceList(std::string_view tag) const;

    bool HasPool(std::string_view tag) const { return Find(tag) != nullptr; }
    /// Objects the pool holds, in use or free, destroyed ones not yet dropped included.
    std::size_t PoolSize(std::string_view tag) const;
    const std::vector<Pool>& Pools() const { return settings_.pools; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    /// A first-in-first-out ring over one vector, so that steady spawning never allocates.
    class ObjectQueue {
    public:
        bool Empty() const { return count_ == 0; }
        std::size_t Size() const { return count_; }
        const Ref<GameObject>& Front() const { return items_[head_]; }
        const Ref<GameObject>& At(std::size_t i) const {
            return items_[(head_ + i) % items_.size()];
        }
        void PopFront();
        void PushBack(Ref<GameObject> object);
        void Clear();

    private:
        std::vector<Ref<GameObject>> items_;
        std::size_t head_ = 0;
        std::size_t count_ = 0;
    };

    /// One registered tag: its queue and the template it grows from.
    struct Entry {
        std::string tag;
        ObjectQueue queue;
        Template objectReference;
        /// What its users asked it to hold at once.
        int reserved = 0;
    };

    Entry* Find(std::string_view tag);
    const Entry* Find(std::string_view tag) const;
    GameObject& MakeCopy(const Template& templateObject);
    void Register(const std::string& tag, const Template& templateObject, int size,
                  std::vector<GameObject*>* objects);
    void NotifySpawn(GameObject& object);

    ResourceManagerSettings settings_;
    /// Registration order, so that removal can walk the tags from the last to the first.
    std::vector<Entry> entries_;
    std::vector<IPooledObject*> spawnScratch_;
};

}  // namespace cf
