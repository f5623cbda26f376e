#include "course/CommonOnScreenControl.h"
