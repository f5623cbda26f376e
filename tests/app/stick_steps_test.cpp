// A controller's stick steps the screens' focus as the d-pad does: one arrow per push.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "desktop/input/stick_steps.h"

using app::StickSteps;
using sb::UiKey;

namespace {
std::vector<UiKey> pressesOf(const std::vector<std::pair<float, float>>& path) {
    StickSteps stick;
    std::vector<UiKey> out;
    for (auto [x, y] : path)
        if (auto key = stick.moveTo(x, y)) out.push_back(*key);
    return out;
}
}  // namespace

TEST(StickSteps, EachPushIsOneArrowOfTheAxisPushedFurther) {
    struct Case {
        const char* what;
        std::vector<std::pair<float, float>> path;
        std::vector<UiKey> presses;
    };
    const std::vector<Case> cases = {
        {"each way once", {{1, 0}, {0, 0}, {-1, 0}, {0, 0}, {0, -1}, {0, 0}, {0, 1}}, {UiKey::Right, UiKey::Left, UiKey::Up, UiKey::Down}},
        {"held: one press", {{0, 0.7f}, {0, 0.9f}, {0, 1}, {0.1f, 1}, {0, 0.8f}}, {UiKey::Down}},
        {"back only partway: no second press", {{0.9f, 0}, {0.4f, 0}, {0.9f, 0}}, {UiKey::Right}},
        {"back near the middle: pressed again", {{0.9f, 0}, {0.2f, 0.1f}, {0.9f, 0}}, {UiKey::Right, UiKey::Right}},
        {"swung round without passing the middle", {{0, -0.9f}, {0.7f, -0.7f}, {0.9f, 0}}, {UiKey::Up}},
        {"the axis pushed further wins", {{0.65f, -0.8f}}, {UiKey::Up}},
        {"a drift under the push presses nothing", {{0.5f, 0.1f}, {0.55f, -0.5f}, {0, 0}}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(pressesOf(c.path), c.presses) << c.what;
}
