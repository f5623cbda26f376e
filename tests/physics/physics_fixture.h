#pragma once
// A world with physics for tests, and small builders for bodies and colliders.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"

namespace sbtest {

// Writes every entry a component of its object hears.
class EntryRecorder : public sb::Behaviour {
    SB_COMPONENT(EntryRecorder)
public:
    struct Heard {
        bool trigger;
        std::string otherObject;
        std::string tag;
    };
    std::vector<Heard> heard;
    void onTriggerEntry(const sb::TriggerEntry& e) override { heard.push_back({true, e.object ? e.object->name() : "", e.tag}); }
    void onContactEntry(const sb::ContactEntry& e) override { heard.push_back({false, e.object ? e.object->name() : "", e.tag}); }
    int triggers() const {
        int n = 0;
        for (auto& h : heard) n += h.trigger;
        return n;
    }
    int contacts() const { return static_cast<int>(heard.size()) - triggers(); }
    static void describe(sb::Describe<EntryRecorder>&) {}
};

struct PhysicsWorld {
    sb::World world;
    sb::PhysicsSimulation& physics;
    // Bodies and colliders enter the simulation at the next fixed step, so fields set right
    // after adding a component count.

    PhysicsWorld() : physics(sb::PhysicsSimulation::install(world)) {}

    sb::SceneObject& object(const std::string& name, sb::Vec3 pos = sb::Vec3(0), sb::SceneObject* parent = nullptr) {
        sb::SceneObject& o = world.createObject(name, parent);
        o.transform().setPosition(pos);
        return o;
    }
    sb::PhysicsBody& body(sb::SceneObject& o, sb::BodyKind kind = sb::BodyKind::Dynamic, float mass = 1) { return addBody(o, kind, mass); }
    sb::PhysicsBody& addBody(sb::SceneObject& o, sb::BodyKind kind = sb::BodyKind::Dynamic, float mass = 1) {
        auto& b = o.addComponent<sb::PhysicsBody>();
        b.kind = kind;
        b.mass = mass;
        return b;
    }
    sb::BoxShape& box(sb::SceneObject& o, sb::Vec3 size, bool trigger = false) {
        auto& s = o.addComponent<sb::BoxShape>();
        s.size = size;
        s.isTrigger = trigger;
        return s;
    }
    // Flat ground along z at height y, from z0 to z1, ridden on top.
    sb::PolylineShape& ground(float z0, float z1, float y = 0) {
        sb::SceneObject& g = object("Ground");
        auto& s = g.addComponent<sb::PolylineShape>();
        s.points = {{0, y, z0}, {0, y, z1}};
        return s;
    }
    // A bike as the scenes build one: chassis body with a box, two wheel bodies with circles
    // on child objects, the controller joining them. Chassis at `at`, wheels touching y = at.y - 0.8.
    sb::MotorbikeController& bike(const std::string& name, sb::Vec3 at, int mask = 0xFFFF) {
        sb::SceneObject& chassis = object(name, at);
        auto& cb = body(chassis, sb::BodyKind::Dynamic, 120);
        cb.angularDamping = 0.5f;
        auto& hull = box(chassis, {0.4f, 0.5f, 1.6f});
        hull.friction = 0.4f;
        hull.mask = mask;
        auto& controller = chassis.addComponent<sb::MotorbikeController>();
        for (int i = 0; i < 2; ++i) {
            sb::SceneObject& w = object(i == 0 ? name + "Front" : name + "Rear", at + sb::Vec3(0, -0.45f, i == 0 ? 0.7f : -0.7f), &chassis);
            auto& wb = body(w, sb::BodyKind::Dynamic, 20);
            wb.continuousCollision = true;
            auto& c = w.addComponent<sb::CircleShape>();
            c.radius = 0.35f;
            c.friction = 1.2f;
            c.mask = mask;
            (i == 0 ? controller.frontWheel : controller.rearWheel) = &w;
        }
        return controller;
    }
    // A polyline of the given points, on a layer, ridden on its left.
    sb::PolylineShape& line(const std::string& name, std::vector<sb::Vec3> points, int layer = 0) {
        sb::SceneObject& g = object(name);
        auto& s = g.addComponent<sb::PolylineShape>();
        s.points = std::move(points);
        s.layer = layer;
        s.friction = 0.9f;
        return s;
    }

    // Fixed steps through the world's own frames: 1/60 s frames, two steps each.
    void frames(int n) { world.frames(n, 1.0 / 60.0); }
};

}  // namespace sbtest
