/*
 * Holds the run's single set of vehicle control settings, which Instance hands out by reference.
 */
#include "engine/vehicle/vehicle_settings.h"

#include "engine/core/app_static.h"

namespace engine {

namespace {
AppStatic<VehicleSettings> settings{VehicleSettings{}};
} // namespace

VehicleSettings& VehicleSettings::Instance() { return settings.get(); }

} // namespace engine
