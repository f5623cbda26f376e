/*
 * Changes the stored coin balance by reading, clamping and writing it back.
 */
#include "shared/Coins.h"

#include <algorithm>
#include <climits>

#include "shared/PrefsHandler.h"

namespace game {

int payCoins(int amount) {
    // Summed in 64 bits so it cannot overflow before the clamp: 2147483647 + 10 stays 2147483647,
    // and 5 - 20 gives 0.
    const long long sum = static_cast<long long>(PrefsHandler::CoinsEarned()) + amount;
    const int balance = static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
    PrefsHandler::setCoinsEarned(balance);
    return balance;
}

}  // namespace game
