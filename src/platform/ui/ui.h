#pragma once
// The widget models: what a screen shows and what the player can press.

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/text.h"
