#pragma once
// The app-services client (remote configuration, messaging, analytics), its tasks, the game settings, and the test double.

#include "platform/appservices/app_services.h"
#include "platform/appservices/app_settings.h"
#include "platform/appservices/remote_config.h"
#include "platform/appservices/scripted_app_services.h"
#include "platform/appservices/task.h"
