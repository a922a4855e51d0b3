/*
 * Copies a container's indexed COM entries into a plain vector; the setup overload fetches the
 * container and delegates to the other.
 */
#include "MeasurementEntries.h"

#include "survey/types/MeasurementContainer.h"
#include "survey/types/PointSetup.h"
#include "survey/types/TacheometryMethod.h"

namespace survey {

std::vector<MeasurementEntry> MeasurementEntries(IMeasurementContainer* measurements) {
  std::vector<MeasurementEntry> entries;
  int32_t count = 0;
  // count starts at 0, so a Count that fails without writing it yields an empty vector.
  measurements->Count(&count);
  for (int32_t j = 0; j < count; ++j) {
    // The reference holds for this pass only: the next emplace_back may reallocate the vector.
    MeasurementEntry& entry = entries.emplace_back();
    measurements->Measurement(j, entry.measurement.ReleaseAndGetAddressOf(),
                              &entry.measurementRole);
    if (entry.measurement) entry.polar = entry.measurement.As<IPolarMeasurement>();
    measurements->TargetCoordinate(j, entry.target.ReleaseAndGetAddressOf(), &entry.targetRole);
  }
  return entries;
}

std::vector<MeasurementEntry> MeasurementEntries(IPointSetup* setup) {
  com::ComPtr<IMeasurementContainer> measurements;
  setup->MeasurementContainer(measurements.ReleaseAndGetAddressOf());
  if (!measurements) return {};
  return MeasurementEntries(measurements.Get());
}

bool IsKnownPointRole(int32_t measurementRole) {
  return measurementRole == kRoleKnownPoint || measurementRole == kRoleKnownPointToo;
}

}  // namespace survey
