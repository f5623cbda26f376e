/*
 * Builds clock strings from minutes and fractional seconds; both formats share one truncation, so
 * they show the same second.
 */
#include "course/ClockText.h"

namespace clocktext {

int wholeSeconds(float seconds) { return static_cast<int>(seconds); }

std::string padded(int minutes, float seconds) {
    // Cutting comes before the width test: padded(2, 9.8) sees 9 and gives "02 : 09", never 10.
    const int whole = wholeSeconds(seconds);
    return "0" + std::to_string(minutes) + (whole < 10 ? " : 0" : " : ") + std::to_string(whole);
}

std::string unpadded(int minutes, float seconds) { return "0" + std::to_string(minutes) + " : " + std::to_string(wholeSeconds(seconds)); }

}  // namespace clocktext
