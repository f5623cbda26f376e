// Test behaviours that the fixture scene files name.
#include "physics_fixture.h"

namespace sbtest {
SB_REGISTER_TYPE(EntryRecorder);
}
