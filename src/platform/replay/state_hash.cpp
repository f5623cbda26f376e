#include "platform/replay/state_hash.h"

#include <bit>
#include <cstring>

#include "platform/physics/physics_body.h"

namespace sb::replay {

namespace {

// FNV-1a, 64 bits.
class Fnv {
public:
    void bytes(const void* data, std::size_t n) {
        auto* p = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 0x100000001b3ull;
    }
    template <class T>
    void value(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes(&v, sizeof v);
    }
    void vec(const Vec3& v) {
        value(v.x);
        value(v.y);
        value(v.z);
    }
    std::uint64_t result() const { return h_; }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

// Components being destroyed count until they are gone, as they did when every object was walked.
bool moves(const SceneObject& o) {
    for (const auto& c : o.components())
        if (dynamic_cast<const PhysicsBody*>(c.get()) || dynamic_cast<const Behaviour*>(c.get())) return true;
    return false;
}

}  // namespace

std::uint64_t StateHasher::hash(const World& world) {
    Fnv h;
    h.value(world.gameTime());
    h.value(world.realTime());
    h.value(world.frameCount());
    h.value(world.timeScale());
    const Scene* running = world.scenes().active();
    if (!running) return h.result();
    // Objects that leave the scene read as gone, and a component that leaves is checked for
    // below: only what joins needs the list gathered again.
    if (running != scene_ || running->additionMark() != additionMark_) {
        scene_ = running;
        additionMark_ = running->additionMark();
        movers_.clear();
        for (const auto& owned : running->objects())
            if (moves(*owned)) movers_.emplace_back(owned.get());
    }
    for (const auto& ref : movers_) {
        const SceneObject* o = ref.get();
        if (!o || o->scene() != running || o->isBeingDestroyed() || !o->liveInScene() || !moves(*o)) continue;
        const Transform& t = o->transform();
        h.bytes(o->name().data(), o->name().size());
        h.vec(t.position());
        Quat q = t.rotation();
        h.value(q.w);
        h.value(q.x);
        h.value(q.y);
        h.value(q.z);
        if (const auto* body = o->findComponent<PhysicsBody>()) {
            h.vec(body->velocity());
            h.value(body->angularVelocity());
        }
    }
    return h.result();
}

}  // namespace sb::replay
