#pragma once
// A world with the scripted services and a scene built by the test; each test's world has a
// game session of its own, so the ad switches start on.

#include <gtest/gtest.h>

#include <functional>

#include "platform/appservices/service_setup.h"
#include "platform/core/engine.h"
#include "services/FirebaseInit.h"

namespace sbtest {

class ServicesTest : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 60;

    ServicesTest() : services(sb::installScriptedServices(world)) {}

    // Adds and loads a scene, then runs one frame so wakes and starts are done.
    void loadScene(const std::string& name, std::function<void(sb::Scene&)> build) {
        world.scenes().add(name, std::move(build));
        world.scenes().load(name);
        world.frames(2, kStep);
    }

    sb::World world;
    sb::ScriptedServices services;
    sb::CapturedLog log;
};

}  // namespace sbtest
