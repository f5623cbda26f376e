/*
 * Only registers the flag as a named field.
 */
#include "course/DriftCheck.h"

void DriftCheck::describe(sb::Describe<DriftCheck>& d) { d.field("driftTrue", &DriftCheck::driftTrue); }
