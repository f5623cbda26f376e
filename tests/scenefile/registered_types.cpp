// The test types scene files in these tests may name.
#include "scenefile/sampler.h"

using sbtest::FieldSampler;
using sbtest::Probe;

SB_REGISTER_TYPE(Probe);
SB_REGISTER_TYPE(FieldSampler);
