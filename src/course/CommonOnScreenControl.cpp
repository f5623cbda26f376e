#include "course/CommonOnScreenControl.h"

SB_REGISTER_TYPE(CommonOnScreenControl);
