#include "combat/ResourceManager.h"

#include <utility>

#include "core/IPooledObject.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace cf {

namespace {
constexpr std::size_t kSpawnScratchCapacity = 16;
constexpr std::string_view kProjectileMark = "Projectile";
}  // namespace

void ResourceManager::ObjectQueue::PopFront() {
    // Empties the slot so the ring keeps no reference to an object that has left it. The queue
    // must not be empty here.
    items_[head_].Reset();
    head_ = (head_ + 1) % items_.size();
    --count_;
}

void ResourceManager::ObjectQueue::PushBack(Ref<GameObject> object) {
    if (count_ == items_.size()) {
        // Unroll the ring into a larger buffer; pools only grow under bursts.
        std::vector<Ref<GameObject>> grown;
        grown.reserve(items_.empty() ? 4 : items_.size() * 2);
        for (std::size_t i = 0; i < count_; ++i) {
            grown.push_back(At(i));
        }
        // Fills the rest of the buffer with empty references, because the ring wraps at the
        // vector's size rather than its capacity. A full ring of 4 with its head at 2 is copied in
        // the order 2, 3, 0, 1 and then has 8 slots or more.
        grown.resize(grown.capacity());
        items_ = std::move(grown);
        head_ = 0;
    }
    // With 4 slots, the head at 3 and 2 objects, slots 3 and 0 are taken and the new object goes
    // to slot 1.
    items_[(head_ + count_) % items_.size()] = object;
    ++count_;
}

void ResourceManager::ObjectQueue::Clear() {
    for (Ref<GameObject>& item : items_) {
        item.Reset();
    }
    head_ = 0;
    count_ = 0;
}

ResourceManager::ResourceManager(ResourceManagerSettings settings)
    : settings_(std::move(settings)) {
    spawnScratch_.reserve(kSpawnScratchCapacity);
}

void ResourceManager::OnCreate() {
    // A manager that fails to register as the singleton creates no pools.
    if (!RegisterSingleton()) {
        return;
    }
    InitializeDefaultPools();
}

void ResourceManager::InitializeDefaultPools() {
    for (const Pool& pool : settings_.pools) {
        if (Find(pool.tag) != nullptr) {
            LogError("ResourceManager '" + GetGameObject().Name() + "': pool tag \"" + pool.tag +
                     "\" is authored twice; the second entry is ignored");
            continue;
        }
        Register(pool.tag, pool.templateObject, pool.size, nullptr);
    }
}

void ResourceManager::AddPool(const std::string& tag, const Template& templateObject, int size,
                              std::vector<GameObject*>& objects) {
    objects = {};
    if (Find(tag) != nullptr) {
        return;
    }
    Register(tag, templateObject, size, &objects);
}

void ResourceManager::Register(const std::string& tag, const Template& templateObject, int size,
                               std::vector<GameObject*>* objects) {
    // The entry is built locally and added at the end, so callbacks run while copying cannot move
    // it. A size of zero gives an empty pool that grows at its first spawn.
    Entry entry;
    entry.tag = tag;
    entry.objectReference = templateObject;
    for (int i = 0; i < size; ++i) {
        GameObject& copy = MakeCopy(templateObject);
        copy.SetActive(false);
        entry.queue.PushBack(Ref<GameObject>(&copy));
        if (objects != nullptr) {
            objects->push_back(&copy);
        }
    }
    entries_.push_back(std::move(entry));
}

void ResourceManager::Reserve(std::string_view tag, int count) {
    Entry* entry = Find(tag);
    if (entry != nullptr && count > 0) {
        entry->reserved += count;
    }
}

void ResourceManager::OnUpdate() {
    int budget = kCopiesPerFrame;
    // Creation callbacks may register pools, which moves the entries: index them afresh.
    for (std::size_t i = 0; i < entries_.size() && budget > 0; ++i) {
        while (budget > 0 && i < entries_.size() &&
               static_cast<int>(entries_[i].queue.Size()) < entries_[i].reserved) {
            const Template recipe = entries_[i].objectReference;
            GameObject& copy = MakeCopy(recipe);
            copy.SetActive(false);
            if (i < entries_.size()) {
                entries_[i].queue.PushBack(Ref<GameObject>(&copy));
            }
            --budget;
        }
    }
}

GameObject& ResourceManager::MakeCopy(const Template& templateObject) {
    return Engine::Current().Instantiate(templateObject, glm::vec3(0.0f),
                                         glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr,
                                         GetGameObject().GetScene());
}

GameObject* ResourceManager::SpawnFromPool(std::string_view tag, glm::vec3 position) {
    Entry* entry = Find(tag);
    if (entry == nullptr) {
        LogInfo("Pool does not exist " + std::string(tag));
        return nullptr;
    }
    ObjectQueue& queue = entry->queue;
    // Drops objects destroyed elsewhere, so the front is either a live object or absent.
    while (!queue.Empty() && !queue.Front()) {
        queue.PopFront();
    }
    GameObject* object = nullptr;
    // Only the front is tested, since it was handed out longest ago. With A and B queued and A
    // still active, a third object C is made and the queue becomes A, B, C.
    if (queue.Empty() || queue.Front()->ActiveInHierarchy()) {
        object = &MakeCopy(entry->objectReference);
    } else {
        object = queue.Front().Get();
        queue.PopFront();
    }
    object->SetActive(true);
    object->GetTransform().SetPosition(position);
    // The spawn callbacks may register pools, which moves the entries.
    const Ref<GameObject> spawned(object);
    NotifySpawn(*object);
    // The object rejoins at the back only if its pool still exists and the callbacks did not
    // destroy it; in the latter case the caller gets nullptr.
    if (Entry* again = Find(tag); again != nullptr && spawned) {
        again->queue.PushBack(spawned);
    }
    return spawned.Get();
}

void ResourceManager::NotifySpawn(GameObject& object) {
    // Callbacks may spawn in turn: each call works on its own tail of the scratch list.
    const std::size_t first = spawnScratch_.size();
    object.GetComponentsInChildren(spawnScratch_, true);
    // Walks by index because a nested spawn can reallocate the list. The nested call cuts the list
    // back to its earlier length, so this call's items stay in place.
    for (std::size_t i = first; i < spawnScratch_.size(); ++i) {
        spawnScratch_[i]->OnObjectSpawn();
    }
    spawnScratch_.resize(first);
}

void ResourceManager::UpdatePool(std::string_view tag, const Template& templateObject) {
    Entry* entry = Find(tag);
    if (entry == nullptr) {
        LogError("ResourceManager::UpdatePool: no pool is registered under \"" + std::string(tag) +
                 "\"");
        return;
    }
    // Taken before the queue is emptied, so the pool ends with as many objects as it had, counting
    // references to destroyed ones.
    const std::size_t count = entry->queue.Size();
    while (!entry->queue.Empty()) {
        if (GameObject* old = entry->queue.Front().Get()) {
            Destroy(old);
        }
        entry->queue.PopFront();
    }
    for (std::size_t i = 0; i < count; ++i) {
        GameObject& copy = Engine::Current().Instantiate(templateObject, glm::vec3(0.0f));
        copy.SetActive(false);
        entry->queue.PushBack(Ref<GameObject>(&copy));
    }
}

void ResourceManager::CleanProjectilePools() {
    // Runs from last to first, so erasing an entry shifts only those already visited.
    for (std::size_t i = entries_.size(); i-- > 0;) {
        Entry& entry = entries_[i];
        if (entry.tag.find(kProjectileMark) == std::string::npos) {
            continue;
        }
        for (std::size_t k = 0; k < entry.queue.Size(); ++k) {
            if (GameObject* object = entry.queue.At(k).Get()) {
                Destroy(object);
            }
        }
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

std::vector<GameObject*> ResourceManager::GetObjectReferenceList(std::string_view tag) const {
    std::vector<GameObject*> list;
    const Entry* entry = Find(tag);
    if (entry == nullptr) {
        LogError("ResourceManager::GetObjectReferenceList: no pool is registered under \"" +
                 std::string(tag) + "\"");
        return list;
    }
    list.reserve(entry->queue.Size());
    for (std::size_t i = 0; i < entry->queue.Size(); ++i) {
        // Objects destroyed but not yet dropped appear as nullptr, so callers must check each
        // element.
        list.push_back(entry->queue.At(i).Get());
    }
    return list;
}

std::size_t ResourceManager::PoolSize(std::string_view tag) const {
    const Entry* entry = Find(tag);
    return entry != nullptr ? entry->queue.Size() : 0;
}

ResourceManager::Entry* ResourceManager::Find(std::string_view tag) {
    for (Entry& entry : entries_) {
        if (entry.tag == tag) {
            return &entry;
        }
    }
    return nullptr;
}

const ResourceManager::Entry* ResourceManager::Find(std::string_view tag) const {
    for (const Entry& entry : entries_) {
        if (entry.tag == tag) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace cf
