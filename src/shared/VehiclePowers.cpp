/*
 * Binds the garage figures to their field names. The float fills and the int numbers are separate
 * fields, and neither is computed from the other here, so both must be set.
 */
#include "shared/VehiclePowers.h"

void VehiclePowers::describe(sb::Describe<VehiclePowers>& d) {
    d.field("speed", &VehiclePowers::speed)
        .field("accel", &VehiclePowers::accel)
        .field("brake", &VehiclePowers::brake)
        .field("grip", &VehiclePowers::grip)
        .field("speedvalue", &VehiclePowers::speedvalue)
        .field("accelvalue", &VehiclePowers::accelvalue)
        .field("brakevalue", &VehiclePowers::brakevalue)
        .field("gripvalue", &VehiclePowers::gripvalue);
}
