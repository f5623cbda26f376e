#include "course/CharacterSelectionHandler.h"

SB_REGISTER_TYPE(CharacterSelectionHandler);
