#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "platform/Engine.h"
#include "platform/TweenService.h"

// Counts heap allocations while a test asks for it; everything else goes straight to malloc.
// Never inlined, so that tools which replace these operators replace every use of them. The
// replacement is global, so this suite has an executable of its own.
namespace {
bool g_counting = false;
long g_allocations = 0;
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    if (g_counting) {
        ++g_allocations;
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (g_counting) {
        ++g_allocations;
    }
    return std::malloc(size == 0 ? 1 : size);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace cf {
namespace {

TEST(TweenAllocation, StartingAndFinishingReservedTweensAllocatesNothing) {
    Engine engine;
    engine.Scenes().Register("Main", nullptr);
    engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
    std::vector<GameObject*> cubes;
    for (int i = 0; i < 200; ++i) {
        cubes.push_back(&engine.CreateObject("cube"));
    }
    TweenService& tweens = Tweens();
    tweens.SetCapacity(3750, 1000);
    engine.Step(1.0f / 60.0f);  // first frame: anything the engine sets up once

    int completions = 0;
    g_counting = true;
    g_allocations = 0;
    for (int round = 0; round < 3; ++round) {
        for (GameObject* cube : cubes) {
            Transform& t = cube->GetTransform();
            tweens.Jump(t, t.Position(), 1.0f, 1, 0.25f).OnComplete([&completions] {
                ++completions;
            });
            tweens.Scale(t, 0.5f, 0.1f).SetDelay(0.05f);
        }
        TweenSequence s = tweens.Sequence();
        s.Append(tweens.Move(cubes[0]->GetTransform(), {1, 0, 0}, 0.1f))
            .AppendCallback([&completions] { ++completions; });
        tweens.Jump(cubes[1]->GetTransform(), {0, 0, 0}, 1.0f, 1, 0.25f).Complete();
        for (int frame = 0; frame < 20; ++frame) {
            engine.Step(1.0f / 60.0f);
        }
    }
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);
    EXPECT_EQ(completions, 3 * (200 + 1));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
}  // namespace cf
