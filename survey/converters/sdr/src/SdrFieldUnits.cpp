// SetFieldUnits: the units the values of an SDR import are in.
#include "survey/converters/ConverterFieldUnits.h"
#include "survey/sdr/SdrReader.h"
#include "surveycore/UnitCategory.h"

namespace survey::sdr {

HRESULT SdrReader::SetFieldUnits() {
  if (!fileDistanceUnit_ || !fileAngleUnit_) CreateFileUnits(kSdrDegree, kSdrMeter);
  if (!fileDistanceUnit_ || !fileAngleUnit_) return E_FAIL;
  // The records converted the coordinates into the target's unit when the file's was another.
  const converters::ImportUnits units{fileDistanceUnit_.Get(),
                                      fileAngleUnit_.Get(),
                                      unitConverter_ ? targetUnit_.Get() : fileDistanceUnit_.Get(),
                                      targetUnit_.Get(),
                                      kUnitCategoryLength,
                                      kUnitCategoryAngle};
  converters::FieldUnit failed{};
  if (FAILED(converters::KeepFieldUnits(dataSets_, units, &failed))) return E_FAIL;
  return S_OK;
}

}  // namespace survey::sdr
