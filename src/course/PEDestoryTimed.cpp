#include "course/PEDestoryTimed.h"
