#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSearch.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"

namespace cf {
namespace {

// A global, because the components belong to the engine and may still log while the fixture is
// torn down. The fixture's constructor clears it so one test does not see another's entries.
std::vector<std::string> g_calls;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}

protected:
    void OnCreate() override { g_calls.push_back(tag_ + ".create"); }
    void OnEnable() override { g_calls.push_back(tag_ + ".enable"); }
    void OnStart() override { g_calls.push_back(tag_ + ".start"); }
    void OnUpdate() override { g_calls.push_back(tag_ + ".update"); }
    void OnLateUpdate() override { g_calls.push_back(tag_ + ".late"); }
    void OnFixedUpdate() override { g_calls.push_back(tag_ + ".fixed"); }
    void OnDisable() override { g_calls.push_back(tag_ + ".disable"); }
    void OnDestroy() override { g_calls.push_back(tag_ + ".destroy"); }

private:
    std::string tag_;
};

class EngineLifecycle : public ::testing::Test {
protected:
    EngineLifecycle() {
        g_calls.clear();
        engine.Scenes().Register("Main", nullptr);
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
    }
    Engine engine;
};

TEST_F(EngineLifecycle, CallbacksRunInEngineOrderOverOneLife) {
    GameObject& o = engine.CreateObject("o");
    o.AddComponent<Recorder>("a");
    // 0.02 s is exactly one physics step, hence the single "a.fixed" in this frame.
    engine.Step(0.02f);
    engine.Destroy(&o);
    EXPECT_EQ(g_calls.back(), "a.late") << "destruction waits for the end of the frame";
    // The object still gets this frame's update and late update before it is disabled and
    // destroyed. No time passes, so no second "a.fixed" appears.
    engine.Step(0.0f);
    const std::vector<std::string> expected = {"a.create",  "a.enable", "a.start",  "a.fixed",
                                               "a.update",  "a.late",   "a.update", "a.late",
                                               "a.disable", "a.destroy"};
    EXPECT_EQ(g_calls, expected);
}

/// Takes every callback through its base, none of its own.
class Heir : public Recorder {
public:
    using Recorder::Recorder;
};

/// Takes only the late update, from a private override.
class LateOnly : public Component {
private:
    // A private override still runs when called through the base class, but code that named this
    // member from outside would not compile.
    void OnLateUpdate() override { g_calls.push_back("late-only"); }
};

/// Takes no start and no frame callback.
class Quiet : public Component {
protected:
    void OnEnable() override { g_calls.push_back("quiet.enable"); }
    void OnDisable() override { g_calls.push_back("quiet.disable"); }
};

TEST_F(EngineLifecycle, AComponentGetsTheCallbacksItOverridesHoweverItCameByThem) {
    engine.CreateObject("quiet").AddComponent<Quiet>();
    engine.CreateObject("late").AddComponent<LateOnly>();
    GameObject& heir = engine.CreateObject("heir");
    heir.AddComponent<Heir>("h");
    engine.Step(0.02f);
    // The second frame brings no start, which comes once, and no fixed step. "late-only" stands
    // before "h.late" in both frames because its object was made first.
    engine.Step(0.0f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"quiet.enable", "h.create", "h.enable", "h.start",
                                                 "h.fixed", "h.update", "late-only", "h.late",
                                                 "h.update", "late-only", "h.late"}));
    g_calls.clear();
    heir.AddComponent<Quiet>();
    // Both components of the object are disabled, then enabled, in the order they were added. The
    // start does not come again after reactivation.
    heir.SetActive(false);
    heir.SetActive(true);
    engine.Step(0.0f);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"quiet.enable", "h.disable", "quiet.disable", "h.enable",
                                        "quiet.enable", "h.update", "late-only", "h.late"}));
}

/// On its second update switches one object on and another off, and makes a third.
class Switcher : public Component {
public:
    Switcher(GameObject& on, GameObject& off) : on_(on), off_(off) {}

protected:
    void OnUpdate() override {
        // The count makes the first frame a warm-up, in which every component starts, and lets the
        // switch happen once.
        if (++updates_ != 2) {
            return;
        }
        g_calls.push_back("switch");
        on_.SetActive(true);
        off_.SetActive(false);
        Engine::Current().CreateObject("late").AddComponent<Recorder>("new");
    }

private:
    GameObject& on_;
    GameObject& off_;
    int updates_ = 0;
};

TEST_F(EngineLifecycle, UpdatesFollowCreationOrderWhateverWasSwitchedOnAndOffMeanwhile) {
    GameObject& first = engine.CreateObject("first");
    first.AddComponent<Recorder>("a");
    GameObject& off = engine.CreateObject("off");
    GameObject& on = engine.CreateObject("on");
    // Mind the crossed names: the object called "off" is passed as the one to switch on, and "on"
    // as the one to switch off. Both objects are older than the switcher, but their recorders are
    // added after it, and it is the age of the component that decides the update order.
    engine.CreateObject("switcher").AddComponent<Switcher>(off, on);
    off.AddComponent<Recorder>("d");
    on.AddComponent<Recorder>("e");
    engine.Step(0.0f);
    // Turned off here so that the switcher has something to turn on in the next frame.
    off.SetActive(false);
    first.SetActive(false);
    first.SetActive(true);  // back on: it keeps its place ahead of the others
    g_calls.clear();

    engine.Step(0.0f);
    // "d", switched on after the switcher's turn but standing behind it, updates in this
    // pass; "e" goes off before its turn; "new", made during the pass, waits a frame.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"a.update", "switch", "d.enable", "e.disable", "new.create",
                                        "new.enable", "d.update", "a.late", "d.late"}));
    g_calls.clear();
    engine.Step(0.0f);
    // The component made during the last pass starts before any update of this frame, then updates
    // last as the youngest.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"new.start", "a.update", "d.update", "new.update",
                                                 "a.late", "d.late", "new.late"}));
}

TEST_F(EngineLifecycle, TemplateComponentsAllExistBeforeAnyIsCreated) {
    Template recipe("Turret", [](GameObject& root) {
        root.AddComponent<Recorder>("root");
        GameObject& child = Engine::Current().CreateObject("barrel", &root);
        child.AddComponent<Recorder>("child");
        // Still empty after both components were added: inside a recipe their creation is held
        // back until the whole tree stands, so an OnCreate can find its siblings and children.
        EXPECT_TRUE(g_calls.empty());
    });
    GameObject& t = engine.Instantiate(recipe, glm::vec3(1, 2, 3));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"root.create", "root.enable", "child.create",
                                                 "child.enable"}));
    EXPECT_EQ(t.Name(), "Turret");
    // The position goes to the root, and the child, with no offset of its own, ends up at the same
    // place in the world.
    EXPECT_EQ(t.FindChild("barrel")->GetTransform().Position(), glm::vec3(1, 2, 3));
}

TEST_F(EngineLifecycle, InactiveObjectsCreateOnFirstActivationAndToggleEnableDisable) {
    GameObject& parent = engine.CreateObject("parent");
    parent.SetActive(false);
    GameObject& child = engine.CreateObject("child", &parent);
    child.AddComponent<Recorder>("c");
    // Under an inactive parent even OnCreate waits.
    EXPECT_TRUE(g_calls.empty());
    // The first activation logs create and enable, the deactivation logs disable. Switching the
    // child off after that logs nothing, as it is already inactive through its parent.
    parent.SetActive(true);
    parent.SetActive(false);
    child.SetActive(false);
    parent.SetActive(true);  // the child stays off by its own flag
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.create", "c.enable", "c.disable"}));
    EXPECT_FALSE(child.ActiveInHierarchy());
}

TEST_F(EngineLifecycle, HandlesTellWhenTheObjectIsGone) {
    GameObject& o = engine.CreateObject("o");
    Recorder& r = o.AddComponent<Recorder>("r");
    Ref<GameObject> objectRef(&o);
    Ref<Recorder> componentRef(&r);
    engine.Destroy(&o);
    EXPECT_TRUE(objectRef.IsValid()) << "alive until the end of the frame";
    EXPECT_TRUE(o.IsPendingDestroy());
    engine.Step(0.0f);
    EXPECT_FALSE(objectRef.IsValid());
    // The component's handle dies with its object, though the component was not destroyed by
    // itself.
    EXPECT_FALSE(componentRef.IsValid());
    GameObject& reused = engine.CreateObject("new");
    EXPECT_NE(objectRef.Get(), &reused) << "a reused slot must not revive an old handle";
}

TEST_F(EngineLifecycle, DestroyingAParentTakesItsChildrenAndDisablesBeforeDestroying) {
    GameObject& parent = engine.CreateObject("parent");
    parent.AddComponent<Recorder>("p");
    GameObject& child = engine.CreateObject("child", &parent);
    child.AddComponent<Recorder>("c");
    Ref<GameObject> childRef(&child);
    g_calls.clear();
    engine.Destroy(&parent);
    // Carries out the destruction without running a frame, so no update entries mix in. The whole
    // tree is disabled before the first OnDestroy, parent ahead of child in both rounds.
    engine.FlushDestroyed();
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"p.disable", "c.disable", "p.destroy", "c.destroy"}));
    EXPECT_FALSE(childRef.IsValid());
}

/// On its destruction, tries to put an object under its dying owner or to move one of the dying
/// children out.
class Reparenter : public Component {
public:
    enum class Move { CreateChild, AdoptObject, MoveChildOut };
    Reparenter(Move move, GameObject* other) : move_(move), other_(other) {}

protected:
    void OnDestroy() override {
        GameObject& self = GetGameObject();
        switch (move_) {
            case Move::CreateChild:
                Engine::Current().CreateObject("late child", &self);
                break;
            case Move::AdoptObject:
            case Move::MoveChildOut:
                // Adopting puts the other object under the dying one; moving out detaches a child
                // from it with a null parent.
                other_->GetTransform().SetParent(move_ == Move::AdoptObject ? &self : nullptr);
                break;
        }
    }

private:
    Move move_;
    GameObject* other_;
};

TEST_F(EngineLifecycle, NothingMovesIntoOrOutOfAnObjectBeingDestroyed) {
    for (Reparenter::Move move : {Reparenter::Move::CreateChild, Reparenter::Move::AdoptObject,
                                  Reparenter::Move::MoveChildOut}) {
        GameObject& dying = engine.CreateObject("dying");
        GameObject& child = engine.CreateObject("child", &dying);
        GameObject& bystander = engine.CreateObject("bystander");
        // Moving out needs a child of the dying object, adopting needs an outsider. The case that
        // creates a child ignores this pointer.
        GameObject* other = move == Reparenter::Move::MoveChildOut ? &child : &bystander;
        dying.AddComponent<Reparenter>(move, other);
        engine.Step(0.02f);
        LogCapture log;
        engine.Destroy(&dying);
        engine.Step(0.02f);
        EXPECT_TRUE(log.Contains("is being destroyed")) << static_cast<int>(move);
        // Whatever was refused stays usable: no parent pointer was left dangling.
        for (const char* name : {"late child", "bystander"}) {
            // The late child exists in the first case alone, so a null result is normal. Creating
            // it under a dying parent is refused as a parenting, yet the object itself may remain
            // as a root.
            if (GameObject* o = engine.FindObject(name)) {
                EXPECT_EQ(o->Parent(), nullptr);
                // Computing the matrix would follow a parent pointer if one were left. Neither
                // object was ever moved, so a root gives the identity.
                EXPECT_EQ(o->GetTransform().LocalToWorld(), glm::mat4(1.0f));
                // Removed so that the next case does not find this one's objects by name.
                engine.Destroy(o);
            }
        }
        engine.Step(0.02f);
    }
}

TEST_F(EngineLifecycle, PhysicsStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    GameObject& o = engine.CreateObject("o");
    o.AddComponent<Recorder>("a");
    auto fixedCount = [] {
        return std::count(g_calls.begin(), g_calls.end(), std::string("a.fixed"));
    };
    for (int i = 0; i < 60; ++i) {
        engine.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(fixedCount(), 50) << "one second holds fifty steps of 0.02 s";
    engine.GetTime().SetTimeScale(0.0f);
    for (int i = 0; i < 60; ++i) {
        engine.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(fixedCount(), 50);
    EXPECT_NEAR(engine.GetTime().UnscaledTime(), 2.0f, 1e-4f);
    engine.GetTime().SetTimeScale(1.0f);
    engine.Step(1.0f);
    EXPECT_EQ(fixedCount(), 58) << "a long frame is capped at eight steps";
}

TEST_F(EngineLifecycle, FindsComponentsAcrossScenesIncludingInactive) {
    GameObject& hidden = engine.CreateObject("hidden");
    hidden.AddComponent<Recorder>("h");
    hidden.SetActive(false);
    // By default the search by type skips inactive objects; passing true includes them. The search
    // by name finds them anyway.
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(engine.FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_EQ(engine.FindObject("hidden"), &hidden);
}

/// A component whose destructor only frees memory, as a cube's parts.
class Plain final : public Component {
public:
    static constexpr bool kFreedLater = true;
};

TEST_F(EngineLifecycle, AnUnloadTakesWhatPlaysAtOnceAndFreesIdleRootsOverTheNextFrames) {
    constexpr int kIdle = 10000;
    engine.Scenes().Register("Next", nullptr);
    GameObject& live = engine.CreateObject("live");
    live.AddComponent<Recorder>("live");
    Ref<Plain> plain(&engine.CreateObject("cube", &live).AddComponent<Plain>());
    std::vector<Ref<GameObject>> idle;
    for (int i = 0; i < kIdle; ++i) {
        GameObject& copy = engine.CreateObject("idle");
        copy.AddComponent<Recorder>("idle");
        copy.SetActive(false);
        idle.emplace_back(&copy);
    }
    // The idle copies were active once, so each has a destruction callback to hear.
    g_calls.clear();
    engine.Scenes().LoadAsync("Next", LoadSceneMode::Single);
    const auto unloaded = [&] {
        return std::count(g_calls.begin(), g_calls.end(), "idle.destroy");
    };
    int frames = 0;
    while (std::find(g_calls.begin(), g_calls.end(), "live.destroy") == g_calls.end()) {
        engine.Step(0.02f);
        ASSERT_LT(++frames, 10) << "the load never activated";
    }
    EXPECT_FALSE(plain.IsValid()) << "a part freed later is gone for every handle at once";
    EXPECT_EQ(engine.FindObject("idle"), nullptr) << "the unloaded scene is searched no more";
    EXPECT_EQ(engine.Scenes().Find("Main"), nullptr);
    const long first = unloaded();
    EXPECT_LT(first, kIdle) << "idle roots wait for the frames after";
    EXPECT_TRUE(engine.Validate().empty());
    for (int i = 0; i < 4 && unloaded() < kIdle; ++i) {
        engine.Step(0.02f);
        EXPECT_TRUE(engine.Validate().empty());
    }
    EXPECT_EQ(unloaded(), kIdle) << "every idle root is freed within a few frames";
    EXPECT_TRUE(std::none_of(idle.begin(), idle.end(),
                             [](const Ref<GameObject>& r) { return r.IsValid(); }));
}

TEST_F(EngineLifecycle, AnEngineEndingMidUnloadStillDestroysEveryIdleRoot) {
    constexpr int kIdle = 10000;
    {
        Engine own;
        own.Scenes().Register("A", nullptr);
        own.Scenes().Register("B", nullptr);
        own.Scenes().LoadNow("A", LoadSceneMode::Single);
        for (int i = 0; i < kIdle; ++i) {
            GameObject& copy = own.CreateObject("idle");
            copy.AddComponent<Recorder>("idle");
            copy.SetActive(false);
            own.CreateObject("part", &copy).AddComponent<Plain>();
        }
        g_calls.clear();
        own.Scenes().LoadNow("B", LoadSceneMode::Single);
    }
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "idle.destroy"), kIdle);
}

/// Hears `event` through a kept subscription and, when destroyed, raises `onDestroy`.
class Listener : public Component {
public:
    Listener(std::string tag, Event<>& event, Event<>& onDestroy)
        : tag_(std::move(tag)), event_(event), onDestroy_(onDestroy) {}

protected:
    void OnCreate() override {
        // The callback captures this, so it must not outlive the component. Keep ties the
        // subscription to the component's life.
        Keep(event_.Subscribe([this] { g_calls.push_back(tag_ + ".heard"); }));
    }
    void OnDestroy() override { onDestroy_.Raise(); }

private:
    std::string tag_;
    Event<>& event_;
    Event<>& onDestroy_;
};

TEST_F(EngineLifecycle, KeptSubscriptionsEndRightAfterTheirComponentsOnDestroy) {
    // The engine belongs to the fixture and outlives these two local events, while listeners hold
    // references to them. All three listeners must therefore be destroyed before the test body
    // ends, or their OnDestroy would raise a dead event.
    Event<> event;
    Event<> destroying;
    // Each listener's OnDestroy raises the event: a listener still hears it from its own
    // OnDestroy, and nothing once that has run.
    const Subscription relay = destroying.Subscribe([&event] { event.Raise(); });
    GameObject& parent = engine.CreateObject("parent");
    parent.AddComponent<Listener>("a", event, destroying);
    engine.CreateObject("child", &parent).AddComponent<Listener>("b", event, destroying);
    GameObject& alone = engine.CreateObject("alone");
    Listener& c = alone.AddComponent<Listener>("c", event, destroying);
    engine.Step(0.02f);
    event.Raise();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.heard", "b.heard", "c.heard"}));

    g_calls.clear();
    // Destroys the component alone and leaves its object. Its OnDestroy raises the event while its
    // own subscription still holds, so "c.heard" appears one last time.
    engine.Destroy(&c);
    engine.Step(0.0f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.heard", "b.heard", "c.heard"}));
    g_calls.clear();
    engine.Destroy(&parent);
    engine.Step(0.0f);
    // The OnDestroy of "a" reaches both, then its subscription ends, so the one of "b" reaches "b"
    // alone. "c" is silent since its own destruction.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.heard", "b.heard", "b.heard"}));
    EXPECT_EQ(event.Count(), 0u);
}

#ifndef NDEBUG
TEST_F(EngineLifecycle, ReachingThroughADeadRefStopsADebugBuild) {
    GameObject& o = engine.CreateObject("o");
    const Ref<GameObject> ref(&o);
    engine.Destroy(&o);
    engine.Step(0.0f);
    // The statement runs in a child process, which must die with this text on its error output, so
    // the test itself survives. It is built only without NDEBUG, since the check belongs to debug
    // builds.
    EXPECT_DEATH(static_cast<void>(ref->Name()), "destroyed object");
}
#endif

}  // namespace
}  // namespace cf
