#include "platform/input/ui_keys.h"

#include <algorithm>

namespace sb {

void UiKeys::hold(UiKey key, double now) {
    press(key);
    release(key);
    held_.push_back({key, now + kRepeatDelay});
}

void UiKeys::release(UiKey key) {
    std::erase_if(held_, [key](const Held& h) { return h.key == key; });
}

bool UiKeys::held(UiKey key) const {
    return std::any_of(held_.begin(), held_.end(), [key](const Held& h) { return h.key == key; });
}

std::vector<UiKey> UiKeys::takePresses(double now) {
    // A long frame brings every repeat that fell due in it, as a desktop's key events would.
    for (Held& h : held_)
        for (; h.nextRepeat <= now; h.nextRepeat += kRepeatPeriod) presses_.push_back(h.key);
    return std::exchange(presses_, {});
}

}  // namespace sb
