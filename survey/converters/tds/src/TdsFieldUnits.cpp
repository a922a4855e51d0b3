// PrepareUnits: the origin of the import and the units of the fields its values are in.
#include "TdsMessages.h"
#include "com/ClassRegistry.h"
#include "geometry/Codes.h"
#include "survey/converters/ConverterFieldUnits.h"
#include "survey/tds/Quellonerter.h"
#include "survey/tds/TdsRawReader.h"
#include "surveycore/FormatOrigin.h"
#include "surveycore/UnitCategory.h"

namespace survey::tds {

HRESULT Quellonerter::PrepareUnits() {
  if (!state_.dataSets[kKindCoordinate - 1]) {
    Log(Text(kTextNoCoordinates), kLevelError);
    return E_INVALIDARG;
  }

  if (format_) {
    com::ComPtr<IFormatOrigin> origin;
    if (FAILED(format_.As(&origin)) ||
        FAILED(origin->SpatialReference(originReference_.ReleaseAndGetAddressOf())) ||
        !originReference_)
      return E_FAIL;
  } else if (!originReference_) {
    com::CreateObject(geometry::kClsidUnknownCoordinateSystem, &originReference_);
  }
  if (!originReference_) return E_FAIL;

  // Coordinates were converted while reading when the file named a unit other than the target's.
  const bool coordinatesConverted = state_.distanceConverter != nullptr;
  TdsRawReader reader(state_);
  if (FAILED(reader.SetDefaultUnits())) return E_FAIL;
  const converters::ImportUnits units{
      state_.distanceUnit.Get(),
      state_.angleUnit.Get(),
      coordinatesConverted ? state_.targetLinearUnit.Get() : state_.distanceUnit.Get(),
      state_.targetLinearUnit.Get(),
      lengthCategory_,
      angleCategory_};
  converters::FieldUnit failed{};
  if (HRESULT hr = converters::KeepFieldUnits(state_.dataSets, units, &failed); FAILED(hr)) {
    Log(Text(failed == converters::FieldUnit::kCoordinate ? kTextCoordinateSystemUnusable
                                                          : kTextUnitsNotSet),
        kLevelError);
    return hr;
  }
  return S_OK;
}

}  // namespace survey::tds
