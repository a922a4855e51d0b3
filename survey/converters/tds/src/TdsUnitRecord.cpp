// The MO record: the file's distance and angle units.
#include <numbers>

#include "TdsMessages.h"
#include "com/ClassRegistry.h"
#include "survey/tds/TdsRawReader.h"
#include "surveycore/ScalarReference.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/ScalarValueConverter.h"

namespace survey::tds {
namespace {

// SetUnit uses the UN value as the index into the table, so the rows must keep this order. A
// further row also needs the upper limit of 2 in SetUnit raised.
struct DistanceUnit {
  uint32_t name;
  double metres;
};
// UN 0, 1 and 2. The survey foot is 1200/3937 m, not 0.3048.
constexpr DistanceUnit kDistanceUnits[] = {
    {kTextInternationalFeet, 0.3048},
    {kTextMeter, 1.0},
    {kTextFeet, 0.3048006096012192},
};
// These two apply when a mode record is there but leaves out UN or AU: survey feet and degrees. A
// book without a mode record gets the other pair below, so the two sets can't be merged.
constexpr int16_t kDefaultDistanceUnit = 2;
constexpr int16_t kDefaultAngleUnit = 0;
// The units of a book without a mode record: UN 0 and AU 1.
constexpr const char* kUnitCodeInternationalFeet = "0";
constexpr const char* kUnitCodeGon = "1";
// SetUnit takes any other AU value that fits a short as degrees, minutes and seconds.
constexpr int16_t kAngleUnitGon = 1;

// A reference on the environment's base of `baseName`, which gives it its unit category.
HRESULT MakeUnit(const char* baseName, const std::string& name, double factor,
                 com::ComPtr<IScalarReference>* unit) {
  // The calls are chained so that each runs only after the ones before it succeeded; `edit`, for
  // one, is used only once As has filled it. `*unit` is assigned last and stays untouched on
  // failure. `factor` is in metres for a length and in radians for an angle.
  com::ComPtr<IScalarReferenceEnvironment> environment;
  com::ComPtr<IScalarReference> base;
  com::ComPtr<IScalarReference> reference;
  com::ComPtr<IScalarReferenceEdit> edit;
  if (FAILED(com::CreateObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment)) ||
      FAILED(environment->BaseReferenceByName(baseName, base.ReleaseAndGetAddressOf())) ||
      FAILED(com::CreateObject(surveycore::ScalarReference::kClsid, &reference)) ||
      FAILED(reference.As(&edit)) || FAILED(edit->SetFactor(factor)) ||
      FAILED(edit->SetOffset(0)) || FAILED(edit->SetName(name)) ||
      FAILED(edit->SetBase(base.Get())))
    return E_FAIL;
  *unit = reference;
  return S_OK;
}

}  // namespace

// Settles one unit for the whole import, from a mode record's field or from a default. The state
// is written only after every call that can fail, so a refused value leaves the unit open for a
// later call.
HRESULT TdsRawReader::SetUnit(std::string_view code, std::string_view value) {
  const std::optional<int16_t> unitCode = ReadShort(value);
  if (!unitCode) return E_FAIL;
  if (code == "UN") {
    if (state_.distanceUnitGiven) return kDropped;  // only the first unit of an import counts
    // Guards the table index below. It is reached only while the unit is open: after a valid UN 1,
    // a UN 7 is dropped like any second unit and does not fail.
    if (*unitCode < 0 || *unitCode > 2) return E_FAIL;
    const DistanceUnit& unit = kDistanceUnits[*unitCode];
    com::ComPtr<IScalarReference> reference;
    if (FAILED(MakeUnit("Length", Text(unit.name), unit.metres, &reference))) return E_FAIL;
    // Without a target unit the values are taken as they are.
    VARIANT_BOOL equal = VARIANT_FALSE;
    // A comparison that fails counts as a difference, so a converter is made rather than values
    // passing unconverted. For equal units none is made here.
    if (state_.targetLinearUnit &&
        (FAILED(reference->IsEqual(state_.targetLinearUnit.Get(), &equal)) ||
         equal == VARIANT_FALSE)) {
      com::ComPtr<IScalarValueConverter> converter;
      if (FAILED(com::CreateObject(surveycore::ScalarValueConverter::kClsid, &converter)) ||
          FAILED(converter->SetReferences(reference.Get(), state_.targetLinearUnit.Get())))
        return E_UNEXPECTED;
      state_.distanceConverter = converter;
    }
    state_.distanceUnitGiven = true;
    state_.distanceUnit = reference;
    return S_OK;
  }
  if (code == "AU") {
    if (state_.angleUnitGiven) return kDropped;
    const bool gon = *unitCode == kAngleUnitGon;
    com::ComPtr<IScalarReference> reference;
    // The factor is a full circle divided by 400 or 360: about 0.015708 radians for a gon and
    // 0.017453 for a degree.
    if (FAILED(MakeUnit("Angle", Text(gon ? kTextGon : kTextDegreesMinutesSeconds),
                        gon ? 2 * std::numbers::pi / 400 : 2 * std::numbers::pi / 360, &reference)))
      return E_FAIL;
    state_.angleUnitGiven = true;
    // AngleValue goes by this format: it unpacks degrees, minutes and seconds from the text, but
    // reads gon as a plain number.
    state_.angleFormat = gon ? kAngleGon : kAngleDms;
    state_.angleUnit = reference;
    return S_OK;
  }
  return E_INVALIDARG;
}

// The length in metres of one distance unit of the book, such as 0.3048 after UN 0, whatever the
// target's unit is. It is 1 when no unit is set or its factor can't be read.
double TdsRawReader::DistanceMeters() const {
  double meters = 1.0;
  if (state_.distanceUnit && FAILED(state_.distanceUnit->Factor(&meters))) meters = 1.0;
  return meters;
}

HRESULT TdsRawReader::SetDefaultUnits() {
  // Units taken for granted are said: a book read in the wrong ones is off by metres.
  if (!state_.distanceUnitGiven) {
    // SetUnit marks the unit as given, so the message below is logged once, and a mode record
    // further down the book can no longer change the unit.
    if (FAILED(SetUnit("UN", kUnitCodeInternationalFeet))) return E_FAIL;
    AddMessage(Text(kTextDistanceUnitAssumed), kLevelWarning);
  }
  if (!state_.angleUnitGiven) {
    if (FAILED(SetUnit("AU", kUnitCodeGon))) return E_FAIL;
    AddMessage(Text(kTextAngleUnitAssumed), kLevelWarning);
  }
  return S_OK;
}

HRESULT TdsRawReader::ReadModeRecord(const FieldRecord& record, Fields fields) {
  if (record.code != "MO") return E_INVALIDARG;
  for (const FieldRecord& field : fields) {
    if (field.code == "UN" || field.code == "AU") {
      // A refused unit ends the record before its later fields and the defaults below. Units still
      // open are then filled by SetDefaultUnits at the next record that has a handler.
      if (FAILED(SetUnit(field.code, field.value))) {
        AddLineMessage(kTextPointFailed, kLevelWarning);
        return kDropped;
      }
    } else if (field.code == "AD") {
      AddLineMessage(kTextFieldNotSupported, kLevelWarning, field.code);
    } else {
      UnknownField(field);
    }
  }
  // Logged before the defaults are set, because SetUnit turns on the flags tested here.
  if (!state_.distanceUnitGiven) AddMessage(Text(kTextNoDistanceUnit), kLevelWarning);
  if (!state_.angleUnitGiven) AddMessage(Text(kTextNoAngleUnit), kLevelWarning);
  const std::string defaultDistance = std::to_string(kDefaultDistanceUnit);
  const std::string defaultAngle = std::to_string(kDefaultAngleUnit);
  // With "MO,AU0" the distances are thus in survey feet: 1000 stands for 304.8006 m, not 304.8 m.
  if (!state_.distanceUnitGiven && FAILED(SetUnit("UN", defaultDistance))) return E_FAIL;
  if (!state_.angleUnitGiven && FAILED(SetUnit("AU", defaultAngle))) return E_FAIL;
  return S_OK;
}

}  // namespace survey::tds
