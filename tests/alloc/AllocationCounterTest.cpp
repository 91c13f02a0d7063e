/*
 * Checks that the counter notices heap use through many different calls and stays at zero when
 * there is none. The first test walks a table of calls, each of which allocates and frees one
 * block; the second measures a settings store write and then a loop over reserved memory.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/store/SettingsStore.h"
#include "support/AllocationCounter.h"

namespace cf {
namespace {

// Kept where the optimiser cannot see it unused, so no allocation below is left out.
void* volatile g_kept = nullptr;

// Stricter than the usual default alignment, so on such platforms new picks the overload that
// takes an alignment.
struct alignas(64) Aligned {
    char bytes[64];
};

struct HeapCall {
    const char* name;
    void (*call)();
};

const HeapCall kHeapCalls[] = {
    {"malloc",
     [] {
         g_kept = std::malloc(24);
         std::free(g_kept);
     }},
    {"calloc",
     [] {
         g_kept = std::calloc(3, 8);
         std::free(g_kept);
     }},
    {"realloc",
     [] {
         // With a null pointer realloc allocates a new block, as malloc does.
         g_kept = std::realloc(nullptr, 24);
         std::free(g_kept);
     }},
    {"aligned_alloc",
     [] {
         // The size is kept a multiple of the alignment, here one times 64.
         g_kept = std::aligned_alloc(64, 64);
         std::free(g_kept);
     }},
    {"posix_memalign",
     [] {
         // The call writes through a void**, which the volatile g_kept does not fit, so a plain
         // local takes the result first.
         void* p = nullptr;
         ASSERT_EQ(posix_memalign(&p, 64, 64), 0);
         g_kept = p;
         std::free(p);
     }},
    {"operator new",
     [] {
         g_kept = new int(1);
         delete static_cast<int*>(g_kept);
     }},
    {"aligned operator new",
     [] {
         g_kept = new Aligned();
         delete static_cast<Aligned*>(g_kept);
     }},
    {"strdup",
     [] {
         g_kept = strdup("copy");
         std::free(g_kept);
     }},
    {"sqlite3_malloc",
     [] {
         g_kept = sqlite3_malloc(24);
         sqlite3_free(g_kept);
     }},
};

TEST(AllocationCounter, CountsEveryKindOfHeapCall) {
    for (const HeapCall& heapCall : kHeapCalls) {
        AllocationCounter counter;
        counter.Start();
        heapCall.call();
        // A lower bound, since a call may allocate more than once inside; the name tells which row
        // failed.
        EXPECT_GE(counter.Stop(), 1) << heapCall.name;
    }
}

TEST(AllocationCounter, SeesTheSettingsStoreAndCountsNothingWhenNothingIsAllocated) {
    auto store = SettingsStore::OpenInMemory();
    store->SetInt("warm", 1);
    AllocationCounter counter;
    counter.Start();
    // 200 characters do not fit a std::string's inline buffer, so this line is certain to use the
    // heap.
    store->SetString("key", std::string(200, 'x'));
    EXPECT_GE(counter.Stop(), 1);

    std::vector<int> reserved;
    // Reserved before counting starts; the 16 insertions then fit the capacity and need no new
    // block.
    reserved.reserve(16);
    counter.Start();
    for (int i = 0; i < 16; ++i) {
        reserved.push_back(i);
    }
    EXPECT_EQ(counter.Stop(), 0);
}

}  // namespace
}  // namespace cf
