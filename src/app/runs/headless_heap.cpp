#include "app/runs/headless_heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace app {

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kOwnAllocator = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kOwnAllocator = false;
#else
constexpr bool kOwnAllocator = true;
#endif
#else
constexpr bool kOwnAllocator = true;
#endif

constexpr std::size_t kPiece = std::size_t(32) << 20;  // the heap grows by this much at a time
constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;

}  // namespace

void prepareHeadlessHeap() {
    if (!kOwnAllocator) return;
    // Large blocks (a scene cache, the lists of a scene's plan) come from the heap too, not
    // from mappings of their own made and unmade each time, and freed memory stays for the
    // next allocation.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kPiece));
    mallopt(M_TOP_PAD, static_cast<int>(kPiece));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kPiece));
    // Grow the heap by a piece now (untouched, it costs no memory) and offer that piece for
    // huge pages; where the system does not offer them the advice is ignored.
    auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    void* volatile block = std::malloc(kPiece / 2);  // volatile: a malloc freed at once is otherwise left out
    std::free(block);
    auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    std::uintptr_t from = (before + kHugePage - 1) & ~(kHugePage - 1), to = after & ~(kHugePage - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

}  // namespace app
