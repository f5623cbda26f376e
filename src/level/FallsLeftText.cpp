/*
 * Rewrites the falls text only when the number changes, although it checks every step.
 */
#include "level/FallsLeftText.h"

#include <algorithm>

#include "level/GameplayController.h"

void FallsLeftText::onEnable() {
    // No clamped count equals -1, so the next write with a text present sets it.
    shown_ = -1;
    write();
}

void FallsLeftText::onStep() { write(); }

void FallsLeftText::write() {
    sb::Text* t = text.get();
    if (!t) return;
    const int left = std::max(0, GameplayController::kForgivenFalls - GameplayController::chance());
    if (left == shown_) return;
    shown_ = left;
    t->setText("FALLS LEFT " + std::to_string(left));
}

void FallsLeftText::describe(sb::Describe<FallsLeftText>& d) { d.field("text", &FallsLeftText::text); }
