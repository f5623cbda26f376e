#include "course/PEDestoryTimed.h"

SB_REGISTER_TYPE(PEDestoryTimed);
