#include "qa/autoplay/human_sight.h"

#include <cmath>

#include "platform/drawables/view_camera.h"
#include "platform/physics/motorbike_controller.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_simulation.h"

namespace app {

namespace {
constexpr float kAbove = 40, kBelow = 80;  // how far up and down a column is looked along

struct Picture {
    glm::mat4 toClip{1};
    bool any = false;
    // The point lies in the picture (`across` only: its left-right place is inside).
    bool shows(glm::vec3 p, bool across = false) const {
        if (!any) return true;  // no camera: the whole plane shows
        glm::vec4 c = toClip * glm::vec4(p, 1);
        if (c.w <= 1e-4f) return false;
        if (std::abs(c.x / c.w) > 1) return false;
        return across || std::abs(c.y / c.w) <= 1;
    }
};
}  // namespace

sb::ViewCamera* HumanSight::drawnCamera(sb::World& world) {
    const sb::Scene* scene = world.scenes().active();
    if (scene != scene_ || !gathered_) {
        scene_ = scene;
        gathered_ = true;
        cameras_.clear();
        for (sb::SceneObject* o : world.allObjects())
            for (sb::ViewCamera* c : o->findComponents<sb::ViewCamera>()) cameras_.emplace_back(c);
    }
    sb::ViewCamera* best = nullptr;
    for (auto& ref : cameras_)
        if (sb::ViewCamera* c = ref.get(); c && c->enabled() && c->object().liveInScene() && (!best || c->depth > best->depth)) best = c;
    return best;
}

Sight HumanSight::look(sb::World& world, const sb::MotorbikeController& bike) {
    Sight s;
    s.time = world.gameTime();
    s.riding = bike.playerControl;
    glm::vec3 at = bike.transform().position();
    glm::vec3 f = bike.transform().forward();
    s.position = {at.z, at.y};
    s.pitch = std::atan2(f.y, f.z);
    if (sb::PhysicsBody* body = bike.chassis()) {
        glm::vec3 v = body->velocity();
        s.velocity = {v.z, v.y};
        s.pitchRate = -body->angularVelocity();
    }
    auto wheel = [](sb::MotorbikeController::WheelContact c) { return WheelSight{c.touching, groundAngleOf({c.normal.z, c.normal.y})}; };
    s.front = wheel(bike.frontContact());
    s.rear = wheel(bike.rearContact());

    sb::PhysicsSimulation* physics = sb::PhysicsSimulation::of(world);
    if (physics) s.gravity = -physics->gravity().y;
    Picture picture;
    if (sb::ViewCamera* camera = drawnCamera(world)) {
        picture.toClip = camera->projectionMatrix(kAspect) * camera->viewMatrix();
        picture.any = true;
    }
    s.groundFrom = std::floor(at.z - kBehind);
    s.groundStep = 1;
    int columns = int(kBehind + kAhead) + 1;
    s.ground.resize(std::size_t(columns));
    for (int i = 0; i < columns; ++i) {
        float z = s.groundFrom + float(i);
        GroundColumn& c = s.ground[std::size_t(i)];
        std::optional<sb::RayHit> hit;
        if (physics) hit = physics->castRay({0, at.y + kAbove, z}, {0, at.y - kBelow, z});
        if (hit) {
            c.seen = picture.shows({0, hit->point.y, z}) ? GroundColumn::Seen::Ground : GroundColumn::Seen::Off;
            c.height = hit->point.y;
        } else {
            c.seen = picture.shows({0, at.y - 2, z}, true) ? GroundColumn::Seen::Nothing : GroundColumn::Seen::Off;
        }
    }
    return s;
}

}  // namespace app
