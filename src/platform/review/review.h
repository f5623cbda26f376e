#pragma once
// The store review service and its test double.

#include "platform/review/scripted_review.h"
#include "platform/review/store_review.h"
