#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/ResourceManager.h"
#include "core/IPooledObject.h"
#include "core/ProcessState.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace cf {
namespace {

/// Writes its object's name and the callback into a shared journal.
class SpawnRecorder : public Component, public IPooledObject {
public:
    explicit SpawnRecorder(std::vector<std::string>* journal) : journal_(journal) {}
    void OnObjectSpawn() override { journal_->push_back(GetGameObject().Name() + ":spawn"); }

protected:
    // Enabling happens on activation, so an object that stays inactive adds no such entry, even
    // when its spawn callback runs.
    void OnEnable() override { journal_->push_back(GetGameObject().Name() + ":enable"); }

private:
    std::vector<std::string>* journal_;
};

class ResourceManagerTest : public ::testing::Test {
protected:
    ResourceManagerTest() {
        ResetProcessState();
        // The scene has no builder, so a load leaves it empty and the tests create what they need.
        engine.Scenes().Register("Main", nullptr);
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
    }

    ResourceManager& Make(std::vector<Pool> pools) {
        return engine.CreateObject("Resources")
            .AddComponent<ResourceManager>(ResourceManagerSettings{std::move(pools)});
    }

    void Step() { engine.Step(1.0f / 60.0f); }

    Engine engine;
    std::vector<std::string> journal;
    Template thing{"Thing", [this](GameObject& root) {
                       root.AddComponent<SpawnRecorder>(&journal);
                       GameObject& child = Engine::Current().CreateObject("Child", &root);
                       child.AddComponent<SpawnRecorder>(&journal);
                       // The child is switched off after its recorder is added, so building an
                       // object may already write to the journal.
                       child.SetActive(false);
                   }};
};

TEST_F(ResourceManagerTest, QueueActsAsARingThatGrowsOnlyWhenItsFrontIsBusy) {
    struct Case {
        const char* name;
        int size;
        /// Per spawn: deactivate the object handed out just before (it went back), or keep it.
        std::vector<bool> returnPrevious;
        /// Per spawn: index of the object it must hand out, in creation order.
        std::vector<int> expected;
        std::size_t finalSize;
    };
    const std::vector<Case> cases = {
        {"all busy: two existing, then a third", 2, {false, false, false}, {0, 1, 2}, 3},
        {"size 0 grows on every busy request", 0, {false, false}, {0, 1}, 2},
        {"size 0 reuses the oldest once it is back", 0, {false, true}, {0, 0}, 1},
        {"front busy grows though the back is free", 2, {false, false, true}, {0, 1, 2}, 3},
    };
    // In the last case the two objects are handed out in turn, which leaves object 0 at the front.
    // Object 1 then goes back, but the front is still busy, so the third request makes object 2
    // and the size becomes 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProcessState();
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
        ResourceManager& pools = Make({{"Tag", thing, c.size}});
        std::vector<GameObject*> made = pools.GetObjectReferenceList("Tag");
        GameObject* previous = nullptr;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            if (c.returnPrevious[i] && previous != nullptr) {
                previous->SetActive(false);
            }
            GameObject* object = pools.SpawnFromPool("Tag", glm::vec3(1.0f, 2.0f, 3.0f));
            ASSERT_NE(object, nullptr);
            // An index equal to the number of known objects stands for a newly grown one, which is
            // added to the list so that later spawns can refer to it. The finalSize check confirms
            // that the pool really grew.
            if (static_cast<std::size_t>(c.expected[i]) == made.size()) {
                made.push_back(object);
            }
            EXPECT_EQ(object, made[static_cast<std::size_t>(c.expected[i])]) << "spawn " << i;
            EXPECT_TRUE(object->ActiveSelf());
            EXPECT_EQ(object->GetTransform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
            previous = object;
        }
        EXPECT_EQ(pools.PoolSize("Tag"), c.finalSize);
    }
}

TEST_F(ResourceManagerTest, DestroyedFrontEntriesAreDroppedBeforeServing) {
    ResourceManager& pools = Make({{"Tag", thing, 3}});
    const std::vector<GameObject*> made = pools.GetObjectReferenceList("Tag");
    Destroy(made[0]);
    // The destruction takes effect during the frame; the next spawn then finds a dead entry at the
    // front, drops it and serves made[1], which brings the size from 3 to 2.
    Step();
    EXPECT_EQ(pools.SpawnFromPool("Tag", glm::vec3(0.0f)), made[1]);
    EXPECT_EQ(pools.PoolSize("Tag"), 2u);

    // A queue of dead entries only grows a new copy.
    Destroy(made[1]);
    // Now both remaining entries are dead. The spawn below drops them and adds one new object,
    // hence a size of 1.
    Destroy(made[2]);
    Step();
    GameObject* fresh = pools.SpawnFromPool("Tag", glm::vec3(0.0f));
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->ActiveSelf());
    EXPECT_EQ(pools.PoolSize("Tag"), 1u);
    // A grown object must belong to the manager's scene so that it is unloaded together with the
    // pool.
    EXPECT_EQ(fresh->GetScene(), pools.GetGameObject().GetScene());
}

TEST_F(ResourceManagerTest, SpawnCallbackReachesInactiveChildrenAfterActivation) {
    ResourceManager& pools = Make({{"Tag", thing, 1}});
    // Drops the entries written while the pool was being filled, leaving those of the spawn
    // itself.
    journal.clear();
    pools.SpawnFromPool("Tag", glm::vec3(0.0f));
    // The root is enabled before the callbacks run, so OnObjectSpawn can rely on an active root.
    // The child gets its callback although it stays inactive.
    EXPECT_EQ(journal, (std::vector<std::string>{"Thing:enable", "Thing:spawn", "Child:spawn"}));
}

TEST_F(ResourceManagerTest, RegistrationRulesAndCleaning) {
    ResourceManager& pools =
        Make({{"Projectile_0", thing, 2}, {"CashObject", thing, 1}, {"Coin", thing, 1}});
    // The list starts with an entry to show that AddPool empties it even when the tag is taken.
    // The existing pool then keeps its size and its template.
    std::vector<GameObject*> added{nullptr};
    pools.AddPool("Projectile_0", Template("Other", nullptr), 5, added);
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(pools.PoolSize("Projectile_0"), 2u);
    EXPECT_EQ(pools.GetObjectReferenceList("Projectile_0").front()->Name(), "Thing");

    pools.AddPool("Projectile_0Bullet", thing, 3, added);
    EXPECT_EQ(added.size(), 3u);
    pools.AddPool("MyProjectileSpark", thing, 1, added);
    // The tag is matched by "Projectile" anywhere in it: MyProjectileSpark goes although the word
    // is in the middle, while CashObject and Coin stay.
    pools.CleanProjectilePools();
    for (const char* gone : {"Projectile_0", "Projectile_0Bullet", "MyProjectileSpark"}) {
        EXPECT_FALSE(pools.HasPool(gone)) << gone;
    }
    EXPECT_TRUE(pools.HasPool("CashObject"));
    EXPECT_TRUE(pools.HasPool("Coin"));

    LogCapture capture;
    // A missing pool is an ordinary outcome: the caller gets null and an info message, so callers
    // have to check the result.
    EXPECT_EQ(pools.SpawnFromPool("Projectile_0", glm::vec3(0.0f)), nullptr);
    EXPECT_TRUE(capture.Contains("Pool does not exist Projectile_0", LogLevel::Info));
}

TEST_F(ResourceManagerTest, UpdatePoolReplacesEveryObjectButGrowsFromTheFirstTemplate) {
    ResourceManager& pools = Make({{"Tag", thing, 2}});
    // One object is in use when the pool is updated, to show that busy objects are replaced as
    // well as idle ones.
    pools.SpawnFromPool("Tag", glm::vec3(0.0f));
    pools.UpdatePool("Tag", Template("New", nullptr));
    const std::vector<GameObject*> now = pools.GetObjectReferenceList("Tag");
    ASSERT_EQ(now.size(), 2u);
    for (GameObject* object : now) {
        EXPECT_EQ(object->Name(), "New");
        EXPECT_FALSE(object->ActiveSelf());
    }
    // The two replacements serve the first two requests. The third finds the front busy and grows
    // the pool, and growth still uses the template the pool was registered with, hence "Thing".
    pools.SpawnFromPool("Tag", glm::vec3(0.0f));
    EXPECT_EQ(pools.SpawnFromPool("Tag", glm::vec3(0.0f))->Name(), "New");
    EXPECT_EQ(pools.SpawnFromPool("Tag", glm::vec3(0.0f))->Name(), "Thing");
}

}  // namespace
}  // namespace cf
