/*
 * On waking, turns its object to no rotation for a moment, gathers one world box over its
 * drawables and those of its switched-on descendants, and sets the camera distance and height from
 * that box.
 */
#include "course/SelfCameraConfig.h"

#include <algorithm>
#include <optional>

#include "platform/drawables/drawable.h"

namespace {

void collect(const sb::SceneObject& object, std::optional<sb::Bounds>& box) {
    for (const sb::Drawable* d : object.findComponents<sb::Drawable>()) {
        if (d->kind() == sb::DrawableKind::Trail || d->kind() == sb::DrawableKind::Particles) continue;
        if (box)
            box->encapsulate(d->worldBounds());
        else
            box = d->worldBounds();
    }
    // A switched-off child is skipped with everything below it.
    for (const sb::SceneObject* child : object.transform().children())
        if (child->switchedOn()) collect(*child, box);
}

}  // namespace

float SelfCameraConfig::MaxBoundsExtent(const sb::SceneObject& object) {
    std::optional<sb::Bounds> box;
    collect(object, box);
    return box ? box->largestExtent() : 0.0f;
}

void SelfCameraConfig::frame() {
    sb::Transform& t = transform();
    sb::Quat kept = t.rotation();
    // With the rotation cleared the world box lines up with the object's own axes, so its heading
    // does not change the size.
    t.setRotation(sb::Quat(1, 0, 0, 0));
    float extent = MaxBoundsExtent(object());
    // Extent 5 gives distance 6 and height 2.5; extent 1 gives 1.2 and the floor of 1.
    distance = 1.2f * extent;
    height = std::max(0.5f * extent, 1.0f);
    t.setRotation(kept);
}

void SelfCameraConfig::onWake() {
    if (automatic) frame();
}

void SelfCameraConfig::SetCameraSettings() { sb::Log::info("Comment Script"); }

void SelfCameraConfig::describe(sb::Describe<SelfCameraConfig>& d) {
    d.field("automatic", &SelfCameraConfig::automatic)
        .field("combinedBounds", &SelfCameraConfig::combinedBounds)
        .field("distance", &SelfCameraConfig::distance)
        .field("height", &SelfCameraConfig::height);
    d.op("SetCameraSettings", &SelfCameraConfig::SetCameraSettings);
}
