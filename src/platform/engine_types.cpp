/*
 * Fills a type registry with the platform's component types, from collision shapes and drawables
 * to tweens and screen widgets. The list is written out by hand, so a new component needs its
 * header and its own line here to be added. Types come in through typeOf, one add for each, in
 * alphabetical order.
 */
#include "platform/engine_types.h"

#include "platform/animation/keyframe_animation.h"
#include "platform/audio/audio.h"
#include "platform/drawables/bike_figure.h"
#include "platform/drawables/mesh_drawable.h"
#include "platform/drawables/particle_drawable.h"
#include "platform/drawables/profile_drawable.h"
#include "platform/drawables/trail_drawable.h"
#include "platform/drawables/view_camera.h"
#include "platform/input/controls_screen.h"
#include "platform/physics/collision_shapes.h"
#include "platform/physics/follow_camera.h"
#include "platform/physics/layer_switch_volume.h"
#include "platform/physics/motorbike_controller.h"
#include "platform/physics/path_follower.h"
#include "platform/physics/physics_body.h"
#include "platform/tween/rotation_tween.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/ui.h"

namespace sb {

void registerEngineTypes(sb::TypeRegistry& registry) {
    registry.add(sb::typeOf<sb::BikeFigure>());
    // The shape types stand here without their base CollisionShape, which is abstract; its shared
    // fields reach each of them through the inherit call in their describe.
    registry.add(sb::typeOf<sb::BoxShape>());
    registry.add(sb::typeOf<sb::Button>());
    registry.add(sb::typeOf<sb::CircleShape>());
    // Its describe declares no fields, just the op Open that a button binds to.
    registry.add(sb::typeOf<sb::ControlsScreenOpener>());
    registry.add(sb::typeOf<sb::FollowCamera>());
    registry.add(sb::typeOf<sb::Image>());
    registry.add(sb::typeOf<sb::KeyframeAnimation>());
    registry.add(sb::typeOf<sb::LayerSwitchVolume>());
    registry.add(sb::typeOf<sb::MeshDrawable>());
    registry.add(sb::typeOf<sb::MotorbikeController>());
    registry.add(sb::typeOf<sb::ParticleDrawable>());
    registry.add(sb::typeOf<sb::PathFollower>());
    registry.add(sb::typeOf<sb::PhysicsBody>());
    registry.add(sb::typeOf<sb::PolygonShape>());
    registry.add(sb::typeOf<sb::PolylineShape>());
    registry.add(sb::typeOf<sb::ProfileDrawable>());
    registry.add(sb::typeOf<sb::RotationTween>());
    registry.add(sb::typeOf<sb::ScreenRect>());
    registry.add(sb::typeOf<sb::Slider>());
    registry.add(sb::typeOf<sb::SoundSource>());
    registry.add(sb::typeOf<sb::SpriteDrawable>());
    registry.add(sb::typeOf<sb::Text>());
    registry.add(sb::typeOf<sb::TrailDrawable>());
    registry.add(sb::typeOf<sb::ViewCamera>());
}

}  // namespace sb
