#include "course/CharacterSelectionHandler.h"
