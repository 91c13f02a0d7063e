#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace cf {

/// Breaks one of the engine's structures the way a faulty change to it would.
struct EngineFaults {
    static void SwapStorage(Engine& engine) { std::swap(engine.objects_[0], engine.objects_[1]); }
    /// Swaps the last component of the list with `with` (nullptr: an uncounted hole).
    static Component* SwapLastComponent(Engine& engine, Component* with) {
        std::swap(engine.behaviours_.back(), with);
        return with;
    }
    static void StrayParent(GameObject& child, GameObject& other) {
        child.GetTransform().parent_ = &other;
    }
};

namespace test {
namespace {

/// A root with a drawn child, and a bystander.
struct World {
    World() {
        root = &engine.CreateObject("root");
        child = &engine.CreateObject("child", root);
        other = &engine.CreateObject("other");
        child->AddComponent<MeshRenderer>();
        engine.Step(1.0f / 60.0f);
    }
    Engine engine;
    GameObject* root = nullptr;
    GameObject* child = nullptr;
    GameObject* other = nullptr;
    /// What a fault took out, to put back.
    Component* taken = nullptr;
};

bool Mentions(const std::vector<std::string>& problems, const std::string& what) {
    for (const std::string& p : problems) {
        if (p.find(what) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(EngineValidate, ASoundEngineHasNoProblems) {
    World world;
    EXPECT_EQ(world.engine.Validate(), std::vector<std::string>{});
    world.engine.Destroy(world.other);
    world.engine.Step(1.0f / 60.0f);
    EXPECT_EQ(world.engine.Validate(), std::vector<std::string>{})
        << "destruction leaves every structure sound";
}

TEST(EngineValidate, EachBrokenStructureIsNamed) {
    struct Case {
        const char* named;
        std::function<void(World&)> breakIt;
        /// Puts it back, so that the engine can be torn down.
        std::function<void(World&)> mend;
    };
    const std::vector<Case> cases = {
        {"object storage: entry 0", [](World& w) { EngineFaults::SwapStorage(w.engine); },
         [](World& w) { EngineFaults::SwapStorage(w.engine); }},
        {"component list: 1 holes but 0 counted",
         [](World& w) { w.taken = EngineFaults::SwapLastComponent(w.engine, nullptr); },
         [](World& w) { EngineFaults::SwapLastComponent(w.engine, w.taken); }},
        {"frame room: trail points total",
         [](World& w) { w.engine.Renderers().Room().trailPoints += 8; },
         [](World& w) { w.engine.Renderers().Room().trailPoints -= 8; }},
        {"hierarchy: a child of root names another parent",
         [](World& w) { EngineFaults::StrayParent(*w.child, *w.other); },
         [](World& w) { EngineFaults::StrayParent(*w.child, *w.root); }},
    };
    for (const Case& c : cases) {
        World world;
        c.breakIt(world);
        const std::vector<std::string> problems = world.engine.Validate();
        EXPECT_TRUE(Mentions(problems, c.named))
            << c.named << "; got: " << (problems.empty() ? "nothing" : problems.front());
        c.mend(world);
    }
}

}  // namespace
}  // namespace test
}  // namespace cf
