/*
 * Stores each placement in local form and works out world values on request by walking the parent
 * links to the root, with nothing cached. World setters do the reverse: they bring the target into
 * the parent's space and store the local result. A placement change raises this transform's own
 * counter and, except in the untold variants, notifies the watches here and below. The
 * watchedBelow_ counts steer that descent, so watching, unwatching and reparenting must adjust
 * them all the way to the root.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/expect.h"
#include "platform/core/scene_object.h"

namespace sb {

// The rightmost factor acts on a vector first, so the product order is what makes roll come first
// and yaw last.
Quat quatFromEuler(Vec3 degrees) {
    Vec3 r = glm::radians(degrees);
    Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

namespace {
// Brings an angle into [0, 360): -90 becomes 270. fmod keeps the sign, hence the added turn, and
// the last test turns values a rounding error short of a full turn, such as 359.99995, into 0.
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
    // Rounding can leave the sine slightly outside [-1, 1], where asin would return NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // The limit is reached at a pitch of about 89.2 degrees; beyond it the cosine of the pitch, a
    // factor in both atan2 calls' arguments, is too small to separate yaw from roll.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        // Only the combined turn can be recovered here: yaw 30, pitch 90, roll 10 comes back as
        // yaw 20, pitch 90, roll 0, which is the same orientation.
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

// Scale acts on a point first, then rotation, then translation.
glm::mat4 Transform::localMatrix() const {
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
    return position(parent_->transform().worldMatrix());
}

Vec3 Transform::position(const glm::mat4& parentWorld) const { return Vec3(parentWorld * glm::vec4(localPosition_, 1)); }

Quat Transform::rotation() const {
    Quat q = localRotation_;
    for (SceneObject* p = parent_; p; p = p->transform().parent_) q = p->transform().localRotation_ * q;
    return q;
}

// Multiplies the scales axis by axis and ignores the rotations between them, so under a turned,
// unevenly scaled parent it is not the exact scale of worldMatrix().
Vec3 Transform::worldScale() const {
    Vec3 s = localScale_;
    for (SceneObject* p = parent_; p; p = p->transform().parent_) s *= p->transform().localScale_;
    return s;
}

// The same expressions as setPosition's and setRotation's.
Transform::ChildSpace Transform::childSpace() const { return {glm::inverse(worldMatrix()), glm::inverse(rotation())}; }

void Transform::setPosition(Vec3 world) {
    if (!parent_) return setLocalPosition(world);
    setLocalPosition(Vec3(glm::inverse(parent_->transform().worldMatrix()) * glm::vec4(world, 1)));
}

void Transform::setRotation(Quat world) {
    if (!parent_) return setLocalRotation(world);
    setLocalRotation(glm::inverse(parent_->transform().rotation()) * world);
}

void Transform::setPositionAndRotation(Vec3 world, Quat rot) {
    setPositionAndRotationUntold(world, rot);
    if (watchedBelow_) tellWatches();
}

void Transform::setPositionAndRotation(Vec3 world, Quat rot, const ChildSpace& parentSpace) {
    // One placement, one notice (setLocalPosition and setLocalRotation would give two).
    setPositionAndRotationUntold(world, rot, parentSpace);
    if (watchedBelow_) tellWatches();
}

// Raises the counter directly instead of calling touched(), which would notify the watches.
void Transform::setPositionAndRotationUntold(Vec3 world, Quat rot) {
    if (parent_) return setPositionAndRotationUntold(world, rot, parent_->transform().childSpace());
    localPosition_ = world;
    localRotation_ = glm::normalize(rot);
    ++changes_;
}

void Transform::setPositionAndRotationUntold(Vec3 world, Quat rot, const ChildSpace& parentSpace) {
    SB_EXPECT(parent_, "placing a root in a parent's space");
    localPosition_ = Vec3(parentSpace.fromWorld * glm::vec4(world, 1));
    localRotation_ = glm::normalize(parentSpace.fromWorldRotation * rot);
    ++changes_;
}

// Multiplying on the right applies the new turn in the object's own axes; on the left it would
// turn about the parent's.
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

// Summing up to the root lets a moved ancestor show in its descendants' counts without writing to
// them.
std::uint64_t Transform::changeCount() const {
    std::uint64_t n = changes_;
    for (SceneObject* p = parent_; p; p = p->transform().parent_) n += p->transform().changes_;
    return n;
}

void Transform::watch(PlacementWatch& w) {
    SB_EXPECT(!w.watched_, "a placement watch watches one transform at a time");
    w.watched_ = this;
    w.nextOnTransform_ = watches_;
    watches_ = &w;
    addWatchedBelow(1);
}

// Walks the links rather than the nodes, so removing the head needs no special case. The walk has
// no end test and relies on the watch being in this list.
void Transform::unwatch(PlacementWatch& w) {
    SB_EXPECT(w.watched_ == this, "unwatching a transform the watch does not watch");
    PlacementWatch** link = &watches_;
    while (*link != &w) link = &(*link)->nextOnTransform_;
    *link = w.nextOnTransform_;
    w.watched_ = nullptr;
    w.nextOnTransform_ = nullptr;
    addWatchedBelow(-1);
}

Transform::~Transform() {
    // Each watch is unlinked before it is told, so it already reads as not watching inside
    // placementChanged().
    while (PlacementWatch* w = watches_) {
        watches_ = w->nextOnTransform_;
        w->watched_ = nullptr;
        w->nextOnTransform_ = nullptr;
        w->placementChanged();
    }
}

void PlacementWatch::stopWatching() {
    if (watched_) watched_->unwatch(*this);
}

void Transform::addWatchedBelow(std::int64_t delta) {
    for (Transform* t = this; t; t = t->parent_ ? &t->parent_->transform() : nullptr)
        t->watchedBelow_ = static_cast<std::uint32_t>(static_cast<std::int64_t>(t->watchedBelow_) + delta);
}

void Transform::tellWatches() {
    // Most watched transforms have no watched children (a body's own collider, a wheel).
    std::uint32_t own = 0;
    for (PlacementWatch* w = watches_; w; w = w->nextOnTransform_) ++own;
    // Equal counts mean no descendant is watched, so the children need no visit.
    if (own == watchedBelow_) {
        for (PlacementWatch* w = watches_; w; w = w->nextOnTransform_) w->placementChanged();
        return;
    }
    // Depth first over the watched part of the subtree, on a stack kept from call to call (a
    // watch that moved something would find it taken and use one of its own).
    static thread_local std::vector<const Transform*> spare;
    std::vector<const Transform*> stack = std::move(spare);
    stack.assign(1, this);
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        std::uint32_t own = 0;
        for (PlacementWatch* w = t->watches_; w; w = w->nextOnTransform_, ++own) w->placementChanged();
        if (t->watchedBelow_ == own) continue;
        for (SceneObject* c : t->children_)
            if (c->transform().watchedBelow_) stack.push_back(&c->transform());
    }
    // Hands the buffer back so that its capacity serves the next call.
    spare = std::move(stack);
}

void Transform::leaveParent() {
    if (!parent_) return;
    auto& siblings = parent_->transform().children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &owner_), siblings.end());
    // The old ancestors lose this whole subtree's count, which has to happen while parent_ still
    // leads to them.
    if (watchedBelow_) parent_->transform().addWatchedBelow(-static_cast<std::int64_t>(watchedBelow_));
    parent_ = nullptr;
}

// Silently does nothing for the present parent, the object itself or one of its descendants.
// Otherwise the object joins the end of the new parent's child list.
void Transform::setParent(SceneObject* parent, bool keepWorldPlacement) {
    if (parent == parent_ || parent == &owner_) return;
    // Under one of its own descendants it would make a cycle; an object without children has
    // none, which keeps building a long chain parent first linear.
    if (parent && !children_.empty() && parent->transform().isChildOf(owner_)) return;
    Vec3 worldPos{0}, scaleNow{1};
    Quat worldRot{1, 0, 0, 0};
    // World values must be read while the old parent is still linked, since they are computed
    // through it.
    if (keepWorldPlacement) {
        worldPos = position();
        worldRot = rotation();
        scaleNow = worldScale();
    }
    leaveParent();
    parent_ = parent;
    if (parent_) {
        parent_->transform().children_.push_back(&owner_);
        if (watchedBelow_) parent_->transform().addWatchedBelow(watchedBelow_);
    }
    if (keepWorldPlacement) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vec3 ps = parent_ ? parent_->transform().worldScale() : Vec3(1);
        // World scale 2 under a parent of scale 4 gives local scale 0.5. The lower bound avoids
        // dividing by a zero parent scale.
        localScale_ = scaleNow / glm::max(ps, Vec3(1e-6f));
    }
    // Needed even when the local values were kept, because the new parent changes the world
    // placement; it also covers the scale written directly above.
    touched();
    owner_.onParentChanged();
}

}  // namespace sb
