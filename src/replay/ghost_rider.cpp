/*
 * Shows an earlier run as a translucent bike beside the rider. On entering the ride scene, input()
 * asks the finder for a run and keeps its poses; once the referee reports the start, begin()
 * builds the figure and place() moves it by the time since then. endOfFrame() lets the referee
 * check the ride, so input() acts on a start in a later frame. Leaving the scene or switching
 * ghosts off removes the figure.
 */
#include "replay/ghost_rider.h"

#include <cmath>

#include "platform/drawables/bike_figure.h"
#include "replay/best_runs.h"
#include "replay/kept_world_ghosts.h"
#include "shared/GhostSettings.h"
#include "shared/PrefsHandler.h"
#include "startup/game_world.h"

namespace app {

namespace {
constexpr double kPi = 3.14159265358979323846;

// A rotation about the x axis, the one used for the bike's tilt and for its turning wheels.
sb::Quat pitched(double degrees) { return glm::angleAxis(float(degrees * kPi / 180), sb::Vec3(1, 0, 0)); }
}  // namespace

// The returned finder holds a reference to the world and must not outlive it. A chosen world ghost
// goes first, with the kept best run as the fallback; without a preference database there is no
// folder to look in, and the finder finds nothing.
GhostRider::RunFinder keptBestRunFinder(sb::World& world) {
    std::optional<std::filesystem::path> database = preferenceDatabase(world);
    if (!database) return [](const RideSetup&) { return std::optional<Replay>(); };
    return [folder = database->parent_path(), &world](const RideSetup& setup) -> std::optional<Replay> {
        if (worldGhostChosen(world))
            if (std::optional<KeptWorldGhost> kept = keptWorldGhost(folder, setup.level, setup.flow)) return std::move(kept->replay);
        return keptBestRun(folder, setup);
    };
}

void GhostRider::input() {
    const sb::Scene* scene = world_.scenes().active();
    if (scene != scene_) {
        // A new scene: a new ride, perhaps with a ghost of its own.
        scene_ = scene;
        remove();
        poses_.clear();
        referee_.reset();
        findAgain_ = false;
        if (scene && world_.scenes().activeBuildIndex() == world_.scenes().buildIndexOf("GamePlay")) {
            referee_.emplace(world_, 1e9);
            find();
        }
    }
    // A new search is limited to the time before the start, so the ghost is not exchanged in
    // mid-ride. The request is dropped afterwards either way.
    if (findAgain_ && referee_ && !referee_->started()) find();
    findAgain_ = false;
    if (poses_.empty() || !referee_ || !referee_->started()) return;
    // Just the figure goes; the poses stay, so switching ghosts on again during the ride brings it
    // back at the current time.
    if (!game::GhostSettings::shown(world_.prefs())) {
        remove();
        return;
    }
    if (!chassis_)
        if (sb::MotorbikeController* bike = bike_.find(world_)) begin(*bike);
    if (chassis_) place(world_.gameTime() - referee_->startedAt());
}

// Clears the old poses before asking, so a setup without a run leaves no ghost from the previous
// one.
void GhostRider::find() {
    RideSetup setup;
    setup.level = game::LevelIndex{PrefsHandler::SelectedLevel()};
    setup.bike = PrefsHandler::VehicleSelected();
    setup.flow = flow_;
    poses_.clear();
    if (std::optional<Replay> run = find_(setup)) {
        poses_ = std::move(run->poses);
        // The run may come from another bike than the rider's, as a world ghost is looked up by
        // level and flow alone.
        runBike_ = run->setup.bike;
    }
}

void GhostRider::endOfFrame() {
    if (referee_) referee_->check();
}

// Builds the chassis with the wheels as its children, so they follow it and place() has only to
// spin them.
void GhostRider::begin(sb::MotorbikeController& bike) {
    sb::SceneObject& chassis = world_.createObject("Ghost");
    sb::SceneObject& front = world_.createObject("GhostFrontWheel", &chassis);
    sb::SceneObject& rear = world_.createObject("GhostRearWheel", &chassis);
    auto& figure = chassis.addComponent<sb::BikeFigure>();
    figure.frontWheel = &front;
    figure.rearWheel = &rear;
    figure.opacity = kOpacity;
    // The run's bike gives the figure's colours and the wheels' places: the scene holds every
    // bike (switched off but the rider's), in the order of their numbers; failing that, the
    // rider's own bike as it stands now.
    const sb::BikeFigure* own = nullptr;
    if (sb::SceneObject* bikes = world_.find("Bikes"); bikes && runBike_ >= 0 && std::size_t(runBike_) < bikes->childCount())
        own = bikes->child(std::size_t(runBike_))->findComponentBelow<sb::BikeFigure>(true);
    if (!own) own = bike.object().findComponentBelow<sb::BikeFigure>(true);
    if (own) {
        figure.frameColor = own->frameColor;
        figure.tyreColor = own->tyreColor;
        figure.riderColor = own->riderColor;
        figure.helmetColor = own->helmetColor;
        figure.wheelWidth = own->wheelWidth;
        sb::BikeFigure::Layout l = own->layout();
        if (l.valid) {
            frontAxle_ = l.frontAxle;
            rearAxle_ = l.rearAxle;
            wheelRadius_ = l.radius;
        }
    }
    if (glm::distance(frontAxle_, rearAxle_) < 1e-3f) {
        frontAxle_ = {0, -0.3f, 0.7f};
        rearAxle_ = {0, -0.3f, -0.7f};
    }
    figure.wheelRadius = wheelRadius_;
    front.transform().setLocalPosition(frontAxle_);
    rear.transform().setLocalPosition(rearAxle_);
    // Poses hold no sideways position, so the ghost takes the rider's x at this moment and keeps
    // it.
    lane_ = bike.transform().position().x;
    chassis_ = &chassis;
    front_ = &front;
    rear_ = &rear;
}

// Blends the two poses around the ride time: 2.25 pose steps in, it is a quarter of the way from
// pose 2 to pose 3. Past the end both indexes are the last pose and the ghost stands still there.
// poses_ must not be empty, or size() - 1 would wrap round; input() sees to that.
void GhostRider::place(double rideTime) {
    double at = std::max(0.0, rideTime / sb::replay::kPoseSeconds);
    std::size_t i = std::min(std::size_t(at), poses_.size() - 1);
    std::size_t j = std::min(i + 1, poses_.size() - 1);
    double f = std::clamp(at - double(i), 0.0, 1.0);
    const sb::replay::Pose &a = poses_[i], &b = poses_[j];
    double z = std::lerp(double(a.z), double(b.z), f) / 1000, y = std::lerp(double(a.y), double(b.y), f) / 1000;
    // Pitch is in tenths of a degree, so a full turn is 3600. From 3590 to 10 the plain difference
    // is -3580, which becomes 20; halfway gives 3600, or 360 degrees, and not a swing back through
    // 180.
    double turn = std::remainder(double(b.pitch) - double(a.pitch), 3600.0);  // the short way round
    double pitch = (double(a.pitch) + turn * f) / 10;
    sb::Transform& t = chassis_->transform();
    t.setPosition({lane_, float(y), float(z)});
    t.setRotation(pitched(pitch));
    // The wheels turn with the ground the ghost covers.
    double spin = z / wheelRadius_ * 180 / kPi;
    front_->transform().setLocalRotation(pitched(spin));
    rear_->transform().setLocalRotation(pitched(spin));
}

// May be called with no figure present. Clearing chassis_ is also what lets input() build a new
// one.
void GhostRider::remove() {
    if (chassis_) world_.destroy(*chassis_);
    chassis_ = nullptr;
    front_ = nullptr;
    rear_ = nullptr;
}

}  // namespace app
