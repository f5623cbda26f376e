#include <gtest/gtest.h>

#include <climits>

#include "platform/core/world.h"
#include "shared/Coins.h"

namespace {

// Payments keep the balance a non-negative 32-bit number, whichever flow or menu pays.
TEST(Coins, PaymentsNeitherWrapNorGoBelowZero) {
    struct Case {
        int balance, amount, expected;
    };
    for (Case c : {Case{0, 150, 150}, Case{INT_MAX - 10, 500, INT_MAX}, Case{INT_MAX, INT_MAX, INT_MAX}, Case{50, -100, 0}}) {
        sb::World world;
        world.makeCurrent();
        world.prefs().setInt("Coins", c.balance);
        EXPECT_EQ(game::payCoins(c.amount), c.expected) << c.balance << " + " << c.amount;
        EXPECT_EQ(world.prefs().getInt("Coins"), c.expected);
    }
}

}  // namespace
