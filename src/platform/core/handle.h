#pragma once
// Generation-checked handles: a handle to something that has been destroyed reads as absent,
// so statics and queues can hold on to objects that may go away under them.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/expect.h"

namespace sb {

struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never issued: a default handle is null

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(Handle, Handle) = default;
};

// Process-wide table of live things. Slots live in fixed pages that never move, so a
// scene built on a worker thread can issue handles while the main thread reads others.
class HandleTable {
public:
    // Constant-initialised, so every liveness check is a few loads with no call or guard,
    // and the table outlives every object that releases a handle at exit.
    static HandleTable& global() { return instance_; }

    Handle issue();
    // The thing is gone for every reader from now on; its slot is recycled later by release().
    void revoke(Handle h);
    void release(Handle h);
    bool alive(Handle h) const {
        if (!h) return false;
        const Slot* s = slot(h.index);
        return s && s->generation.load(std::memory_order_acquire) == h.generation && s->live.load(std::memory_order_acquire);
    }

private:
    struct Slot {
        std::atomic<std::uint32_t> generation{1};
        std::atomic<bool> live{false};
    };
    static constexpr std::uint32_t kPageBits = 12;
    static constexpr std::uint32_t kPageSize = 1u << kPageBits;
    static constexpr std::uint32_t kMaxPages = 4096;

    Slot* slot(std::uint32_t index) const {
        Slot* page = pages_[index >> kPageBits].load(std::memory_order_acquire);
        return page ? &page[index & (kPageSize - 1)] : nullptr;
    }

    std::atomic<Slot*> pages_[kMaxPages]{};
    std::mutex mutex_;
    std::uint32_t nextIndex_ = 0;
    std::vector<std::uint32_t> freeList_;

    static HandleTable instance_;
};

inline constinit HandleTable HandleTable::instance_{};

// Something a handle can point at: scene objects and components.
class Tracked {
public:
    Tracked() : handle_(HandleTable::global().issue()) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { HandleTable::global().release(handle_); }

    Handle handle() const { return handle_; }
    bool isAlive() const { return HandleTable::global().alive(handle_); }

protected:
    void revokeHandle() { HandleTable::global().revoke(handle_); }

private:
    Handle handle_;
};

namespace detail {
// Fails the engine check of a dereferenced absent reference, naming the referenced type.
[[noreturn]] void absentReference(const std::type_info& type);
}  // namespace detail

// A reference that reads as absent once its target is destroyed: get() is null and the
// reference tests false from then on. Dereferencing it (-> or *) while it reads absent fails
// an engine check naming the type, so test it first where the target may be gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), handle_(p ? static_cast<const Tracked*>(p)->handle() : Handle{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    // Null once the target is destroyed (or when none was set).
    T* get() const { return HandleTable::global().alive(handle_) ? ptr_ : nullptr; }
    T* operator->() const { return present(); }
    T& operator*() const { return *present(); }
    explicit operator bool() const { return get() != nullptr; }
    Handle handle() const { return handle_; }
    // The pointer as it was assigned, alive or not: for identity only, never dereference.
    const void* identity() const { return ptr_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* present() const {
        T* p = get();
#if SB_ENGINE_CHECKS
        if (!p) [[unlikely]]
            detail::absentReference(typeid(T));
#endif
        return p;
    }

    T* ptr_ = nullptr;
    Handle handle_{};
};

}  // namespace sb
