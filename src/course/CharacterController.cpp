/*
 * Only registers the character list as a named field.
 */
#include "course/CharacterController.h"

void CharacterController::describe(sb::Describe<CharacterController>& d) {
    d.field("characterArray", &CharacterController::characterArray);
}
