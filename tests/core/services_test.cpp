// Services by type: looked up each time, or kept and looked up again only after a provide.
#include <gtest/gtest.h>

#include "platform/core/engine.h"

using namespace sb;

namespace {
struct Weather {
    int rain = 0;
};
struct Traffic {};
}  // namespace

TEST(Services, AKeptServiceFollowsEveryProvideOfItsTypeOrAnother) {
    World world;
    KeptService<Weather> kept;
    EXPECT_EQ(kept.get(world), nullptr);
    auto first = std::make_shared<Weather>(Weather{1});
    world.provide(first);
    EXPECT_EQ(kept.get(world), first.get());
    EXPECT_EQ(kept.get(world), first.get());
    world.provide(std::make_shared<Traffic>());
    EXPECT_EQ(kept.get(world), first.get());
    auto second = std::make_shared<Weather>(Weather{2});
    world.provide(second);
    ASSERT_EQ(kept.get(world), second.get());
    EXPECT_EQ(kept.get(world)->rain, 2);
    EXPECT_EQ(world.service<Weather>(), second.get());
}
