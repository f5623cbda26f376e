#pragma once
// Tweens: objects turned to given angles over a time.

#include "platform/tween/rotation_tween.h"
