/*
 * Throws particles from the object and moves them in world space, so those in flight do not follow
 * the object afterwards. Play reseeds the random source, resets the emission counters and throws
 * the burst; onStep then turns elapsed game time into whole particles through the same emit. Each
 * step first moves and culls what is in flight and only then emits, so stopping ends emission
 * while the rest fly on.
 */
#include "platform/drawables/particle_drawable.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace sb {

void ParticleDrawable::onWake() {
    if (playOnWake) Play();
}

void ParticleDrawable::Play() {
    random_.seed(static_cast<std::uint32_t>(seed));  // every play of one emitter looks the same
    playing_ = true;
    // Particles from an earlier play stay and still count towards maxParticles, so a replay near
    // the cap throws fewer than burst.
    playedFor_ = 0;
    owed_ = 0;
    emit(burst);
}

void ParticleDrawable::Stop() { playing_ = false; }

void ParticleDrawable::Clear() { particles_.clear(); }

void ParticleDrawable::emit(int count) {
    // A zero direction cannot be normalized, so it falls back to straight up.
    Vec3 axis = glm::length(direction) > 1e-6f ? glm::normalize(direction) : Vec3(0, 1, 0);
    // Two directions across the cone's axis.
    Vec3 across = std::abs(axis.y) < 0.99f ? glm::normalize(glm::cross(axis, Vec3(0, 1, 0))) : Vec3(1, 0, 0);
    Vec3 across2 = glm::cross(axis, across);
    std::uniform_real_distribution<float> unit(0, 1);
    // At 180 degrees the cosine is -1 and the cone is the whole sphere; at 0 it is 1 and every
    // particle follows the axis.
    float cosSpread = std::cos(glm::radians(std::clamp(spread, 0.0f, 180.0f)));
    Quat rotation = transform().rotation();
    Vec3 origin = transform().position();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // Uniform over the cone's cap of the unit sphere.
        float cosTheta = 1 - unit(random_) * (1 - cosSpread);
        float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
        float phi = unit(random_) * glm::two_pi<float>();
        Vec3 local = axis * cosTheta + (across * std::cos(phi) + across2 * std::sin(phi)) * sinTheta;
        particles_.push_back({origin, rotation * local * speed, 0});
    }
}

void ParticleDrawable::onStep() {
    float dt = static_cast<float>(world().gameDelta());
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so the move already uses this step's fall.
        p.velocity.y -= gravity * 9.81f * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
    if (!playing_) return;
    playedFor_ += dt;
    owed_ += rate * dt;
    // With rate 10 and a step of 0.25 s, 2.5 are owed: two go out and 0.5 is kept, so the next
    // step gives three. Those refused at maxParticles are not owed again.
    int due = static_cast<int>(owed_);
    owed_ -= static_cast<float>(due);
    emit(due);
    if (!looping && playedFor_ >= duration) playing_ = false;
}

Bounds ParticleDrawable::worldBounds() const {
    if (particles_.empty()) return Bounds{transform().position(), Vec3(0)};
    Bounds b{particles_.front().position, Vec3(0)};
    for (const Particle& p : particles_) b.encapsulate(p.position);
    b.expand(size * 0.5f);
    return b;
}

void ParticleDrawable::describe(Describe<ParticleDrawable>& d) {
    d.field("playOnWake", &ParticleDrawable::playOnWake)
        .field("looping", &ParticleDrawable::looping)
        .field("duration", &ParticleDrawable::duration)
        .field("rate", &ParticleDrawable::rate)
        .field("burst", &ParticleDrawable::burst)
        .field("maxParticles", &ParticleDrawable::maxParticles)
        .field("lifetime", &ParticleDrawable::lifetime)
        .field("speed", &ParticleDrawable::speed)
        .field("direction", &ParticleDrawable::direction)
        .field("spread", &ParticleDrawable::spread)
        .field("gravity", &ParticleDrawable::gravity)
        .field("size", &ParticleDrawable::size)
        .field("color", &ParticleDrawable::color)
        .field("seed", &ParticleDrawable::seed);
    d.op("Play", &ParticleDrawable::Play).op("Stop", &ParticleDrawable::Stop).op("Clear", &ParticleDrawable::Clear);
}
}  // namespace sb
