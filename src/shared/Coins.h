#pragma once
// Paying coins into the player's balance: the balance stays a non-negative 32-bit number
// however much is paid into it (it never wraps past the largest value).

namespace game {

// Adds `amount` (negative takes coins away) to the stored balance; returns the new balance.
int payCoins(int amount);

}  // namespace game
