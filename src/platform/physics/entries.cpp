/*
 * Turns one trigger or contact event into hook calls on the components of both sides. The public
 * overloads find the object for a collider, or a collider for an object, and lead into one shared
 * routine per kind of event. That routine settles the simulation's parts, then builds a separate
 * entry for each side, written from the receiver's view. Hooks run inside the call and may change
 * the world, so life is tested again before each side, object and component.
 */
#include "platform/physics/entries.h"

#include <algorithm>

#include "platform/physics/collision_shapes.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_simulation.h"

namespace sb::physics {

std::vector<SceneObject*> listenersOf(const CollisionShape& shape) {
    std::vector<SceneObject*> out{&shape.object()};
    if (PhysicsBody* body = shape.attachedBody()) {
        // A part's collider reports to its assembly's root, not to the part's own object unless
        // the collider sits there. The comparison keeps a collider on the root's object from being
        // told twice.
        SceneObject* main = &body->assemblyRoot().object();
        if (main != out.front()) out.push_back(main);
    }
    return out;
}

namespace {

// The fallback object serves only a side without a collider, and then no body above it is told.
template <class Entry, class Call>
void tell(const CollisionShape* receiver, SceneObject* fallbackReceiver, Entry entry, Call call) {
    std::vector<SceneObject*> listeners;
    if (receiver)
        listeners = listenersOf(*receiver);
    else if (fallbackReceiver)
        listeners = {fallbackReceiver};
    for (SceneObject* o : listeners) {
        if (!o->isAlive()) continue;
        // By index over the count at the start: a hook may add components.
        std::size_t n = o->components().size();
        // The second test covers a list that shrank: begun with 4 components and left with 2, the
        // loop ends at index 2 instead of reading past the end.
        for (std::size_t i = 0; i < n && i < o->components().size(); ++i) {
            Component& c = *o->components()[i];
            if (c.isBeingDestroyed()) continue;
            call(c, entry);
        }
    }
}

// The collider that stands for an object: a trigger volume for the volume's side, a solid
// collider for the other, else whatever it has.
CollisionShape* firstShape(SceneObject& o, bool preferTrigger) {
    auto shapes = o.findComponents<CollisionShape>();
    for (CollisionShape* s : shapes)
        if (s->isTrigger == preferTrigger) return s;
    // Null means the object has no collider at all; tell() then uses the object itself.
    return shapes.empty() ? nullptr : shapes.front();
}

// Handlers may read any transform: the parts' waiting ones are written first.
void settlePartsFor(const SceneObject* a, const SceneObject* b) {
    // Either side may be null, so whichever is present leads to the world.
    const SceneObject* o = a ? a : b;
    World* world = o ? o->world() : nullptr;
    if (PhysicsSimulation* sim = world ? PhysicsSimulation::of(*world) : nullptr) sim->settleParts();
}

void triggerBetween(CollisionShape* entering, SceneObject* enteringObject, CollisionShape* volume, SceneObject* volumeObject) {
    settlePartsFor(enteringObject, volumeObject);
    auto onTrigger = [](Component& c, const TriggerEntry& e) { c.onTriggerEntry(e); };
    // Tags are read as each side is told: a retag by the first side is seen by the second.
    if (volumeObject && volumeObject->isAlive()) {
        TriggerEntry e;
        e.collider = entering;
        e.object = enteringObject;
        e.tag = enteringObject ? enteringObject->tag() : std::string();
        e.ownCollider = volume;
        tell(volume, volumeObject, e, onTrigger);
    }
    // Tested after the volume's hooks have run: an entering object they ended hears nothing. If
    // they ended the volume instead, the entering side is still told, with an empty tag.
    if (enteringObject && enteringObject->isAlive()) {
        TriggerEntry e;
        e.collider = volume;
        e.object = volumeObject;
        e.tag = volumeObject && volumeObject->isAlive() ? volumeObject->tag() : std::string();
        e.ownCollider = entering;
        tell(entering, enteringObject, e, onTrigger);
    }
}

// The normal runs from a to b. For a wheel a resting on ground b it is (0, -1, 0), so a is told
// (0, 1, 0) and b (0, -1, 0).
void contactBetween(CollisionShape* a, SceneObject* ao, CollisionShape* b, SceneObject* bo, Vec3 point, Vec3 normal, Vec3 relVelA) {
    settlePartsFor(ao, bo);
    auto onContact = [](Component& c, const ContactEntry& e) { c.onContactEntry(e); };
    if (ao && ao->isAlive()) {
        ContactEntry e;
        e.collider = b;
        e.object = bo;
        e.tag = bo && bo->isAlive() ? bo->tag() : std::string();
        e.ownCollider = a;
        e.point = point;
        e.normal = -normal;  // pointing from the other toward the receiver
        e.relativeVelocity = relVelA;
        tell(a, ao, e, onContact);
    }
    if (bo && bo->isAlive()) {
        ContactEntry e;
        e.collider = a;
        e.object = ao;
        e.tag = ao && ao->isAlive() ? ao->tag() : std::string();
        e.ownCollider = b;
        e.point = point;
        e.normal = normal;
        e.relativeVelocity = -relVelA;
        tell(b, bo, e, onContact);
    }
}

}  // namespace

void sendTriggerEntry(CollisionShape* entering, CollisionShape* volume) {
    triggerBetween(entering, entering ? &entering->object() : nullptr, volume, volume ? &volume->object() : nullptr);
}

void sendTriggerEntry(SceneObject& entering, SceneObject& volume) {
    triggerBetween(firstShape(entering, false), &entering, firstShape(volume, true), &volume);
}

void sendContactEntry(CollisionShape* a, CollisionShape* b, Vec3 point, Vec3 normalFromAToB, Vec3 relativeVelocityOfA) {
    contactBetween(a, a ? &a->object() : nullptr, b, b ? &b->object() : nullptr, point, normalFromAToB, relativeVelocityOfA);
}

void sendContactEntry(SceneObject& a, SceneObject& b) {
    // There is no geometry to measure here, so hooks that read an impact speed see 0.
    contactBetween(firstShape(a, false), &a, firstShape(b, false), &b, Vec3(0), Vec3(0, 1, 0), Vec3(0));
}

}  // namespace sb::physics
