#include "MeasurementEntries.h"

#include "survey/types/MeasurementContainer.h"
#include "survey/types/PointSetup.h"

namespace survey {

std::vector<MeasurementEntry> MeasurementEntries(IPointSetup* setup) {
  std::vector<MeasurementEntry> entries;
  com::ComPtr<IMeasurementContainer> measurements;
  setup->MeasurementContainer(measurements.ReleaseAndGetAddressOf());
  if (!measurements) return entries;
  int32_t count = 0;
  measurements->Count(&count);
  for (int32_t j = 0; j < count; ++j) {
    MeasurementEntry& entry = entries.emplace_back();
    measurements->Measurement(j, entry.measurement.ReleaseAndGetAddressOf(), nullptr);
    if (entry.measurement) entry.polar = entry.measurement.As<IPolarMeasurement>();
    measurements->TargetCoordinate(j, entry.target.ReleaseAndGetAddressOf(), &entry.targetRole);
  }
  return entries;
}

}  // namespace survey
