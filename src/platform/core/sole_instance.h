#pragma once
// Behaviours of which one copy serves at a time (registries, ad controllers, the rider's
// handler) keep that copy in a slot: a reference the game keeps for as long as it runs (a
// SoleInstanceSlots of its own, one slot per type), reached through an accessor of the class.
// A scene load empties no slot, so a slot may outlive its copy; it then reads empty.
//
//   static sb::Ref<AudioManagerGP>& instance(sb::World& w = sb::World::current());
//   void onWake() override { sb::claimSoleInstance(instance(), *this); }
//   static AudioManagerGP* Instance() { return sb::findSoleInstance(instance()); }

#include <any>
#include <typeindex>
#include <unordered_map>

#include "platform/core/component.h"
#include "platform/core/world.h"

namespace sb {

// One slot per type, empty until first used. Main thread, as the world.
class SoleInstanceSlots {
public:
    template <class T>
    Ref<T>& slot() {
        std::any& held = slots_[std::type_index(typeid(T))];
        if (!held.has_value()) held = Ref<T>();
        return std::any_cast<Ref<T>&>(held);
    }

private:
    std::unordered_map<std::type_index, std::any> slots_;
};

// The first copy to claim an empty slot holds it; a copy that claims while another live copy
// holds the slot removes its own object (at the end of the frame). Returns whether `self`
// holds the slot afterwards.
template <class T>
bool claimSoleInstance(Ref<T>& slot, T& self) {
    if (!slot) {
        slot = &self;
        return true;
    }
    if (slot.get() == &self) return true;
    self.world().destroy(self.object());
    return false;
}

// The copy in the slot or, when the slot is empty, the first copy in the loaded scenes (on an
// object switched on or off), which then takes the slot. Null when there is none. The pointer
// is valid until that copy's object is destroyed; the slot keeps a checked reference.
template <class T>
T* findSoleInstance(Ref<T>& slot) {
    if (!slot) slot = World::current().findFirst<T>(true);
    return slot.get();
}

}  // namespace sb
