#pragma once
// The rider-trigger flow boosts while its in-race controller's `pressed` is held; nothing in
// the game raises it, so the riding input's boost (Space, a controller's A, the on-screen
// boost, the bot) holds it. The controllers are gathered once per scene: a gameplay scene has
// thousands of objects.

#include <vector>

#include "platform/core/world.h"

class GameButtonController;

class BoostHold {
public:
    void apply(sb::World& world, bool held);

private:
    const sb::Scene* scene_ = nullptr;
    std::vector<sb::Ref<GameButtonController>> buttons_;
};
