#include "qa/autoplay/human_sight.h"

#include <cmath>
#include <numbers>

#include "platform/drawables/view_camera.h"
#include "platform/physics/collision_shapes.h"
#include "platform/physics/motorbike_controller.h"
#include "platform/physics/physics_simulation.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_rect.h"

namespace app {

namespace {
constexpr float kAbove = 40, kBelow = 120;  // how far up and down a column is looked along
// A drawn wheel with drawn ground this close to its rim touches it.
constexpr float kTouchGap = 0.08f;
constexpr int kWheelLooks = 16;  // directions looked along from a wheel's centre

struct Picture {
    glm::mat4 toClip{1};
    bool any = false;
    // Where a point is drawn: x and y from -1 to 1 across the picture; nullopt behind the eye.
    std::optional<glm::vec2> at(glm::vec3 p) const {
        if (!any) return glm::vec2(0);  // no camera: the whole plane shows
        glm::vec4 c = toClip * glm::vec4(p, 1);
        if (c.w <= 1e-4f) return std::nullopt;
        return glm::vec2(c.x / c.w, c.y / c.w);
    }
    bool across(glm::vec3 p) const {
        auto c = at(p);
        return c && std::abs(c->x) <= 1;
    }
};

// The ground drawn against a wheel: the nearest surface the bike can touch within its rim
// and a little more, looked for along a fan of directions from the wheel's centre.
WheelSight wheelSight(const sb::PhysicsSimulation& physics, const sb::SceneObject* wheel, int mask) {
    WheelSight w;
    if (!wheel) return w;
    const auto* circle = wheel->findComponent<sb::CircleShape>();
    float radius = circle ? circle->radius * wheel->transform().worldScale().y : 0.35f;
    glm::vec3 centre = wheel->transform().position();
    float nearest = radius + kTouchGap;
    for (int i = 0; i < kWheelLooks; ++i) {
        float a = 2 * std::numbers::pi_v<float> * float(i) / kWheelLooks;
        glm::vec3 to = centre + glm::vec3(0, std::sin(a), std::cos(a)) * (radius + kTouchGap);
        auto hit = physics.castRay(centre, to, mask);
        if (!hit) continue;
        float d = glm::distance(centre, hit->point);
        if (d > nearest) continue;
        nearest = d;
        w.touching = true;
        w.groundAngle = groundAngleOf({hit->normal.z, hit->normal.y});
    }
    return w;
}
}  // namespace

void HumanSight::gather(sb::World& world) {
    const sb::Scene* scene = world.scenes().active();
    std::uint64_t mark = scene ? scene->additionMark() : 0, kept = world.scenes().persistent().additionMark();
    if (gathered_ && scene == scene_ && mark == mark_ && kept == keptMark_) return;
    scene_ = scene;
    mark_ = mark;
    keptMark_ = kept;
    gathered_ = true;
    cameras_.clear();
    pictures_.clear();
    for (sb::SceneObject* o : world.allObjects()) {
        for (sb::ViewCamera* c : o->findComponents<sb::ViewCamera>()) cameras_.emplace_back(c);
        if (o->findComponent<sb::ScreenRect>())
            if (auto* image = o->findComponent<sb::Image>()) pictures_.emplace_back(image);
    }
}

sb::ViewCamera* HumanSight::drawnCamera() {
    sb::ViewCamera* best = nullptr;
    for (auto& ref : cameras_)
        if (sb::ViewCamera* c = ref.get(); c && c->enabled() && c->object().liveInScene() && (!best || c->depth > best->depth)) best = c;
    return best;
}

bool HumanSight::panelOver(glm::vec2 p) const {
    const float screen = sb::ScreenRect::kReferenceWidth * sb::ScreenRect::kReferenceHeight;
    for (const auto& ref : pictures_) {
        const sb::Image* image = ref.get();
        if (!image || !image->enabled() || !image->object().liveInScene() || image->color.a < kPanelOpacity) continue;
        const auto* rect = image->object().findComponent<sb::ScreenRect>();
        if (!rect) continue;
        sb::ScreenRect::Box box = rect->box();
        if (box.width * box.height >= kPanelShare * screen && box.contains(p)) return true;
    }
    return false;
}

Sight HumanSight::look(sb::World& world, const sb::MotorbikeController& bike) {
    gather(world);
    Sight s;
    s.time = world.gameTime();
    s.riding = bike.playerControl;
    glm::vec3 at = bike.transform().position();
    glm::vec3 f = bike.transform().forward();
    s.position = {at.z, at.y};
    s.pitch = std::atan2(f.y, f.z);

    Picture picture;
    if (sb::ViewCamera* camera = drawnCamera()) {
        picture.toClip = camera->projectionMatrix(kAspect) * camera->viewMatrix();
        picture.any = true;
    }
    if (auto c = picture.at(at); picture.any && c)
        s.covered = panelOver({(c->x + 1) / 2 * sb::ScreenRect::kReferenceWidth, (c->y + 1) / 2 * sb::ScreenRect::kReferenceHeight});

    sb::PhysicsSimulation* physics = sb::PhysicsSimulation::of(world);
    // What the bike can touch: the layers its rear wheel's collider meets.
    int mask = 0xFFFF;
    if (const sb::SceneObject* rear = bike.rearWheel.get())
        if (const auto* circle = rear->findComponent<sb::CircleShape>()) mask = circle->mask;
    if (physics) {
        s.front = wheelSight(*physics, bike.frontWheel.get(), mask);
        s.rear = wheelSight(*physics, bike.rearWheel.get(), mask);
    }

    s.groundFrom = std::floor(at.z - kBehind);
    s.groundStep = 1;
    int columns = int(kBehind + kAhead) + 1;
    s.ground.resize(std::size_t(columns));
    for (int i = 0; i < columns; ++i) {
        float z = s.groundFrom + float(i);
        GroundColumn& c = s.ground[std::size_t(i)];
        if (!picture.across({0, at.y, z})) continue;  // left or right of the picture: Off
        std::optional<sb::RayHit> hit;
        if (physics) hit = physics->castRay({0, at.y + kAbove, z}, {0, at.y - kBelow, z}, mask);
        auto drawn = hit ? picture.at({0, hit->point.y, z}) : std::nullopt;
        if (hit && drawn && std::abs(drawn->y) <= 1) {
            c.seen = GroundColumn::Seen::Ground;
            c.height = hit->point.y;
        } else if (hit && drawn && drawn->y > 1) {
            c.seen = GroundColumn::Seen::Off;  // above the picture's top
        } else {
            c.seen = GroundColumn::Seen::Nothing;  // none down to the picture's lower edge: a drop
        }
    }
    return s;
}

}  // namespace app
