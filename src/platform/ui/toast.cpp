/*
 * Keeps the toasts asked for in a history and works out from the clock alone whether the last one
 * still shows, so nothing has to expire or remove it.
 */
#include "platform/ui/toast.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace sb {

void Toast::show(std::string text, double seconds, double now) { history_.push_back(ToastMessage{std::move(text), seconds, now}); }

std::optional<ToastMessage> Toast::current(double now) const {
    if (history_.empty()) return std::nullopt;
    const ToastMessage& last = history_.back();
    // The end is exclusive: shown at 10 for 2 seconds, a toast is up at 11.9 and gone at 12.
    if (now < last.shownAt || now >= last.shownAt + last.seconds) return std::nullopt;
    return last;
}

const std::string& Toast::lastText() const {
    static const std::string none;
    return history_.empty() ? none : history_.back().text;
}

double Toast::lastDuration() const { return history_.empty() ? 0.0 : history_.back().seconds; }

void showToast(World& world, std::string_view text, double seconds) {
    if (auto* toast = world.service<Toast>()) {
        toast->show(std::string(text), seconds, world.realTime());
        return;
    }
    Log::info(fmt::format("No toast display in this run; skipped the toast \"{}\"", text));
}

}  // namespace sb
