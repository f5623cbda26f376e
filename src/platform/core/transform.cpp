/*
 * Converts between Euler angles and quaternions and places objects relative to their parents. Only
 * local position, rotation and scale are stored: world values are worked out on each call by
 * walking parent_ up to the root, and the world setters convert into the parent's space before
 * calling the local ones. Changes go through touched(), whose counts changeCount sums along the
 * same chain. setParent keeps parent_ and the parent's children_ in step.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/scene_object.h"

namespace sb {

Quat quatFromEuler(Vec3 degrees) {
    Vec3 r = glm::radians(degrees);
    Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

namespace {
// fmod keeps the sign, so -90 stays -90 and then becomes 270. A result within 1e-4 of 360 turns
// into 0, so tiny rounding noise below zero reads as 0.
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0;
    return d;
}
}  // namespace

Vec3 eulerFromQuat(Quat q) {
    // Inverse of R = Ry * Rx * Rz, read off the rotation matrix.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sx = -m[2][1];  // row 1, column 2
    // Rounding can push the sine just past 1, where asin would return NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        // At x = 90 only y - z is determined, so (90, 50, 20) comes back as (90, 30, 0), the same
        // rotation.
        z = 0;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touched();
}
void Transform::setLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    touched();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    touched();
}

glm::mat4 Transform::localMatrix() const {
    // Scale acts first, then rotation, then translation: unrotated, with scale 2 and position (5,
    // 0, 0), the point (1, 0, 0) lands at (7, 0, 0).
    glm::mat4 m = glm::translate(glm::mat4(1), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::worldMatrix() const {
    glm::mat4 m = localMatrix();
    for (SceneObject* p = parent_; p; p = p->transform().parent_) m = p->transform().localMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return Vec3(parent_->transform().worldMatrix() * glm::vec4(localPosition_, 1));
}

Quat Transform::rotation() const {
    Quat q = localRotation_;
    // Built from the quaternions rather than worldMatrix, whose axes also carry scale.
    for (SceneObject* p = parent_; p; p = p->transform().parent_) q = p->transform().localRotation_ * q;
    return q;
}

Vec3 Transform::worldScale() const {
    Vec3 s = localScale_;
    for (SceneObject* p = parent_; p; p = p->transform().parent_) s *= p->transform().localScale_;
    return s;
}

void Transform::setPosition(Vec3 world) {
    if (!parent_) return setLocalPosition(world);
    // With an unrotated parent at (10, 0, 0) of scale 2, world (14, 0, 0) is stored as local (2,
    // 0, 0). No ancestor scale may be 0, or there is no inverse.
    setLocalPosition(Vec3(glm::inverse(parent_->transform().worldMatrix()) * glm::vec4(world, 1)));
}

void Transform::setRotation(Quat world) {
    if (!parent_) return setLocalRotation(world);
    setLocalRotation(glm::inverse(parent_->transform().rotation()) * world);
}

void Transform::setPositionAndRotation(Vec3 world, Quat rot) {
    setPosition(world);
    setRotation(rot);
}

// Multiplying on the right turns about the object's own axes; on the left it would turn about the
// parent's.
void Transform::rotateLocal(Vec3 degrees) { setLocalRotation(localRotation_ * quatFromEuler(degrees)); }

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }

Vec3 Transform::transformPoint(Vec3 local) const { return Vec3(worldMatrix() * glm::vec4(local, 1)); }

bool Transform::isChildOf(const SceneObject& ancestor) const {
    for (SceneObject* p = parent_; p; p = p->transform().parent_)
        if (p == &ancestor) return true;
    return false;
}

std::uint64_t Transform::changeCount() const {
    // Own count 2 and parent count 3 give 5; moving the parent makes it 6 without visiting its
    // children.
    std::uint64_t n = changes_;
    for (SceneObject* p = parent_; p; p = p->transform().parent_) n += p->transform().changes_;
    return n;
}

void Transform::setParent(SceneObject* parent, bool keepWorldPlacement) {
    if (parent == parent_ || parent == &owner_) return;
    // Under one of its own descendants it would make a cycle; an object without children has
    // none, which keeps building a long chain parent first linear.
    if (parent && !children_.empty() && parent->transform().isChildOf(owner_)) return;
    Vec3 worldPos{0}, scaleNow{1};
    Quat worldRot{1, 0, 0, 0};
    // Read before relinking, because all three walk the old parent chain.
    if (keepWorldPlacement) {
        worldPos = position();
        worldRot = rotation();
        scaleNow = worldScale();
    }
    if (parent_) {
        auto& siblings = parent_->transform().children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &owner_), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->transform().children_.push_back(&owner_);
    if (keepWorldPlacement) {
        // Set after relinking, so that the setters convert into the new parent's space.
        setPosition(worldPos);
        setRotation(worldRot);
        Vec3 ps = parent_ ? parent_->transform().worldScale() : Vec3(1);
        localScale_ = scaleNow / glm::max(ps, Vec3(1e-6f));
    }
    touched();
    owner_.onParentChanged();
}

}  // namespace sb
