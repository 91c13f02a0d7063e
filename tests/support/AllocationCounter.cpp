/*
 * Keeps one running count of heap calls for the whole process, fed in one of two ways chosen at
 * compile time: by a hook when AddressSanitizer is on, otherwise by allocation functions defined
 * here that forward to glibc. The count only grows and frees leave it alone, so a measurement is
 * the difference between two readings of AllocationCount.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

namespace {
// Constant-initialized, so it is ready for allocations made before any dynamic initializer has
// run.
std::atomic<long> g_calls{0};

// Runs inside the allocator, so it must not allocate itself. Relaxed order is enough because the
// count guards no other data.
void Count() {
    g_calls.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with a macro, Clang through __has_feature, hence the two checks.
#define CF_COUNT_WITH_SANITIZER_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CF_COUNT_WITH_SANITIZER_HOOKS 1
#endif
#endif

#ifdef CF_COUNT_WITH_SANITIZER_HOOKS

// The sanitizer owns the allocator; it reports every allocation it serves to this hook.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*));

namespace {
void OnMalloc(const volatile void*, std::size_t) {
    Count();
}
// The install call takes a pair of hooks; frees are not counted.
void OnFree(const volatile void*) {}

// Installed during static initialization; allocations made before this point are not in the count.
const int g_installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
}  // namespace

namespace cf {
long AllocationCount() {
    static_cast<void>(g_installed);
    return g_calls.load(std::memory_order_relaxed);
}
}  // namespace cf

#else

// The executable's definitions take the place of the C library's for every library loaded
// with it; each counts and hands over to the C library's own allocator.
extern "C" {
// The wrappers must call these glibc names, since calling malloc from malloc would recurse without
// end. Blocks still come from glibc's heap, so its free needs no replacement.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);

void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}
// One call counts once, whether the block grows in place, moves or is new.
void* realloc(void* pointer, std::size_t size) {
    Count();
    return __libc_realloc(pointer, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    Count();
    // The alignment must be a power of two no smaller than a pointer: 24 fails because 24 & 23 is
    // 16. The error is returned, and *out is left untouched; the call has been counted all the
    // same.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    void* pointer = __libc_memalign(alignment, size);
    if (pointer == nullptr) {
        return ENOMEM;
    }
    *out = pointer;
    return 0;
}
void* valloc(std::size_t size) {
    Count();
    return __libc_valloc(size);
}
void* pvalloc(std::size_t size) {
    Count();
    return __libc_pvalloc(size);
}
}

namespace cf {
long AllocationCount() {
    return g_calls.load(std::memory_order_relaxed);
}
}  // namespace cf

#endif
