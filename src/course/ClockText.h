#pragma once
// The minutes-and-seconds display both level clocks write, and the minute roll-over they share.
// Whole seconds are the seconds truncated toward zero, so anything in (-1, 1) counts as 0.

#include <string>

namespace clocktext {

int wholeSeconds(float seconds);
// "0" + minutes + " : " + seconds, with a "0" before single-digit seconds: 03 : 09.
std::string padded(int minutes, float seconds);
// The same without the padding of the seconds: 03 : 9.
std::string unpadded(int minutes, float seconds);

}  // namespace clocktext
