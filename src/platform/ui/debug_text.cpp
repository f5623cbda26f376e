/*
 * Adds lines at the back of a queue and drops the oldest beyond twelve, so a thirteenth pushes out
 * the first; writeDebugText stamps each line with the world's real time.
 */
#include "platform/ui/debug_text.h"

#include "platform/core/world.h"

namespace sb {

void DebugText::write(std::string text, double now) {
    lines_.push_back(DebugTextLine{std::move(text), now});
    while (lines_.size() > kKeptLines) lines_.pop_front();
}

std::vector<std::string> DebugText::texts() const {
    std::vector<std::string> out;
    for (auto& l : lines_) out.push_back(l.text);
    return out;
}

void writeDebugText(World& world, std::string_view text) {
    if (auto* d = world.service<DebugText>()) d->write(std::string(text), world.realTime());
}

}  // namespace sb
