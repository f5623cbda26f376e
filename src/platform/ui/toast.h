#pragma once
// Short on-screen messages. A toast shows for its duration from the moment it is asked for; a
// new one replaces the one on screen. The window draws `current()`; tests read the last one.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sb {

class World;

struct ToastMessage {
    std::string text;
    double seconds = 0;  // how long it stays
    double shownAt = 0;  // real time of the world when it was asked for
};

class Toast {
public:
    // Real time passes in the world, so a toast stays up while the game is paused.
    void show(std::string text, double seconds, double now);
    // The toast on screen at real time `now`, if any.
    std::optional<ToastMessage> current(double now) const;

    bool anyShown() const { return !history_.empty(); }
    const std::string& lastText() const;
    double lastDuration() const;
    const std::vector<ToastMessage>& history() const { return history_; }

private:
    std::vector<ToastMessage> history_;
};

// Shows a toast through the world's toast display; a run without one writes an info line instead.
void showToast(World& world, std::string_view text, double seconds);

}  // namespace sb
