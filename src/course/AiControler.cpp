/*
 * Switches its object off when something tagged as an opponent enters the trigger.
 */
#include "course/AiControler.h"

void AiControler::onTriggerEntry(const sb::TriggerEntry& entry) {
    if (entry.tag == kOpponentTag) object().setSwitchedOn(false);
}
