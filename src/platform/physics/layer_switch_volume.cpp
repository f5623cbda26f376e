/*
 * Gives the solid colliders of whatever enters a trigger a new collision mask, optionally only for
 * objects with a given tag.
 */
#include "platform/physics/layer_switch_volume.h"

#include "platform/physics/collision_shapes.h"
#include "platform/physics/physics_body.h"

namespace sb {

void LayerSwitchVolume::onTriggerEntry(const TriggerEntry& e) {
    auto* other = dynamic_cast<CollisionShape*>(e.collider);
    if (!other || other->isTrigger) return;
    PhysicsBody* body = other->attachedBody();
    // One touching part stands for its whole assembly, so the tag is checked on the main body's
    // object.
    SceneObject& rider = body ? body->assemblyRoot().object() : other->object();
    if (!onlyTag.empty() && rider.tag() != onlyTag) return;
    for (CollisionShape* s : rider.findComponentsBelow<CollisionShape>(true))
        if (!s->isTrigger) s->setMask(mask);
}

void LayerSwitchVolume::describe(Describe<LayerSwitchVolume>& d) {
    d.field("mask", &LayerSwitchVolume::mask).field("onlyTag", &LayerSwitchVolume::onlyTag);
}
}  // namespace sb
