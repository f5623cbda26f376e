#pragma once
// Trigger and contact entries as game code and tools raise them. The physics calls the same
// functions after each step; the script driver's enter and touch commands call them to act
// out an entry without moving anything.

#include "platform/core/engine.h"

namespace sb {
class CollisionShape;
}

namespace sb::physics {

// Tells both sides that `entering` entered the trigger volume `volume`: every component of
// the volume's object (and of the body it hangs on) gets onTriggerEntry naming `entering`,
// and every component of the entering collider's object (and of its body's object) gets
// one naming `volume`. Either collider may be null when an object carries none.
void sendTriggerEntry(CollisionShape* entering, CollisionShape* volume);
// The same for objects: their first colliders stand for them.
void sendTriggerEntry(SceneObject& entering, SceneObject& volume);

// A solid contact between two colliders, told to both sides.
void sendContactEntry(CollisionShape* a, CollisionShape* b, Vec3 point = Vec3(0), Vec3 normalFromAToB = Vec3(0, 1, 0),
                      Vec3 relativeVelocityOfA = Vec3(0));
void sendContactEntry(SceneObject& a, SceneObject& b);

// The objects that hear about a collider's entries: its own object and, when the collider
// hangs on a body elsewhere, that body's (or its assembly's main body's) object.
std::vector<SceneObject*> listenersOf(const CollisionShape& shape);

}  // namespace sb::physics
