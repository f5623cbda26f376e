#pragma once
// A particle emitter: small quads thrown out of the object in a cone around a local direction,
// living `lifetime` seconds of game time. Each emitter has its own seeded random source, so a
// firework never changes what the game's own random draws give.

#include <cstdint>
#include <random>
#include <vector>

#include "platform/drawables/drawable.h"

namespace sb {

class ParticleDrawable : public Drawable {
    SB_COMPONENT(ParticleDrawable)
public:
    bool playOnWake = true;
    bool looping = true;
    float duration = 5;  // seconds of emission when not looping
    float rate = 10;     // particles per second
    int burst = 0;       // particles thrown at once when play begins
    int maxParticles = 200;
    float lifetime = 1;       // seconds
    float speed = 2;          // units per second at emission
    Vec3 direction{0, 1, 0};  // local
    float spread = 25;        // half-angle of the cone, degrees
    float gravity = 0;        // multiple of 9.81 units per second squared, downwards
    float size = 0.2f;
    Color color{1, 1, 1, 1};
    int seed = 1;

    struct Particle {
        Vec3 position;  // world space
        Vec3 velocity;
        float age;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    bool isPlaying() const { return playing_; }

    void Play();
    void Stop();  // no new particles; those in flight live out their lifetime
    void Clear();

    DrawableKind kind() const override { return DrawableKind::Particles; }
    Bounds worldBounds() const override;

    void onWake() override;
    void onStep() override;

    static void describe(Describe<ParticleDrawable>& d);

private:
    void emit(int count);

    std::vector<Particle> particles_;
    std::mt19937 random_;
    bool playing_ = false;
    float playedFor_ = 0;
    float owed_ = 0;  // fraction of a particle carried to the next step
};

}  // namespace sb
