/*
 * Issues, revokes and recycles the slots behind handles, and reports the dereference of an absent
 * reference by type name. Releasing a slot raises its generation, so older handles no longer match
 * when the slot is issued again. The mutex guards the free list, the next index and page creation,
 * while liveness checks read the atomics without it.
 */
#include "platform/core/handle.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace sb {

Handle HandleTable::issue() {
    std::lock_guard lock(mutex_);
    std::uint32_t index;
    if (!freeList_.empty()) {
        index = freeList_.back();
        freeList_.pop_back();
    } else {
        index = nextIndex_++;
        // With 4096 slots to a page, index 5000 lands in page 1, slot 904.
        std::uint32_t page = index >> kPageBits;
        if (page >= kMaxPages) throw std::length_error("too many live scene objects and components");
        if (!pages_[page].load(std::memory_order_relaxed)) {
            // Release order pairs with the acquire load in slot(), so a reader that sees the page
            // also sees its constructed slots.
            pages_[page].store(new Slot[kPageSize], std::memory_order_release);
        }
    }
    Slot* s = slot(index);
    s->live.store(true, std::memory_order_release);
    return Handle{index, s->generation.load(std::memory_order_relaxed)};
}

void HandleTable::revoke(Handle h) {
    if (Slot* s = h ? slot(h.index) : nullptr; s && s->generation.load() == h.generation) {
        s->live.store(false, std::memory_order_release);
    }
}

void HandleTable::release(Handle h) {
    if (!h) return;
    std::lock_guard lock(mutex_);
    Slot* s = slot(h.index);
    // A repeated release stops here, which keeps a slot from entering the free list twice.
    if (!s || s->generation.load() != h.generation) return;
    s->live.store(false, std::memory_order_release);
    std::uint32_t next = h.generation + 1;
    // Skips 0 on wrap-around, as that generation marks a null handle.
    s->generation.store(next == 0 ? 1 : next, std::memory_order_release);
    freeList_.push_back(h.index);
}

void detail::absentReference(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && readable ? readable.get() : type.name();
    engineCheckFailed(__FILE__, __LINE__, "ref.get() != nullptr",
                      "dereferenced an absent Ref<" + name +
                          ">: its target was destroyed or never set; test the reference "
                          "first (if (ref)) or read ref.get()");
}

}  // namespace sb
