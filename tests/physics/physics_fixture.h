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
    void onTriggerEntry(const sb::TriggerEntry& e) override {
        heard.push_back({true, e.object ? e.object->name() : "", e.tag});
    }
    void onContactEntry(const sb::ContactEntry& e) override {
        heard.push_back({false, e.object ? e.object->name() : "", e.tag});
    }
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
    sb::PhysicsBody& body(sb::SceneObject& o, sb::BodyKind kind = sb::BodyKind::Dynamic, float mass = 1) {
        return addBody(o, kind, mass);
    }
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
    // Fixed steps through the world's own frames: 1/60 s frames, two steps each.
    void frames(int n) { world.frames(n, 1.0 / 60.0); }
};

}  // namespace sbtest
