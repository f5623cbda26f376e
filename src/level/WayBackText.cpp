/*
 * Checks the binding's name each step and rewrites the text only when that name has changed since
 * the last write.
 */
#include "level/WayBackText.h"

#include <string_view>

#include "platform/input/control_names.h"

std::string WayBackText::words(sb::World& world) {
    const sb::ControlNames* names = world.service<sb::ControlNames>();
    if (!names || names->backToCheckpoint.empty()) return "Back to the checkpoint";
    return names->backToCheckpoint + ": back to the checkpoint";
}

void WayBackText::onEnable() {
    // Forces one write on enabling, even when the name is the same.
    written_ = false;
    write();
}

void WayBackText::onStep() { write(); }

void WayBackText::write() {
    sb::Text* t = text.get();
    if (!t) return;
    const sb::ControlNames* names = world().service<sb::ControlNames>();
    const std::string_view now = names ? std::string_view(names->backToCheckpoint) : std::string_view();
    // Without written_, missing names would match the initially empty shown_ and the text would
    // never be set.
    if (written_ && now == shown_) return;
    shown_ = now;
    written_ = true;
    t->setText(words(world()));
}

void WayBackText::describe(sb::Describe<WayBackText>& d) { d.field("text", &WayBackText::text); }
