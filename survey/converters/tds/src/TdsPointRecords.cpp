// The SP, OC and LS records: points with their coordinates, instrument setups at a station, and
// the instrument and rod heights.
#include "TdsMessages.h"
#include "TdsRawReader.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/QmxObjects.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey::tds {
namespace {

bool IsCoordinateField(const FieldRecord& field) {
  return field.code == "N " || field.code == "E " || field.code == "EL";
}

}  // namespace

HRESULT TdsRawReader::PutCoordinateField(ISurveyCoordinate* coordinate, const FieldRecord& field) {
  std::optional<double> value = CoordinateValue(field.value);
  if (!value) return E_INVALIDARG;
  return field.code == "N "   ? coordinate->SetNorthing(*value)
         : field.code == "E " ? coordinate->SetEasting(*value)
                              : coordinate->SetHeight(*value);
}

HRESULT TdsRawReader::ReadStorePointRecord(std::string_view line, size_t& position,
                                           const FieldRecord& record) {
  if (record.code != "SP") return E_INVALIDARG;
  com::ComPtr<IDataObject> coordinate;
  com::ComPtr<IDataObject> point;
  auto store = [&]() -> bool {
    com::ComPtr<ISurveyCoordinate> values;
    if (FAILED(CreateDataObject(kKindCoordinate, &coordinate)) || FAILED(coordinate.As(&values)))
      return false;
    FieldRecord field;
    while (NextField(line, position, field) == FieldResult::Field) {
      if (field.code == "PN") {
        std::string converted;
        std::optional<std::string_view> name = TextValue(field.value, converted);
        if (!name || FAILED(GetOrCreatePoint(*name, &point))) return false;
      } else if (IsCoordinateField(field)) {
        if (FAILED(PutCoordinateField(values.Get(), field))) return false;
      } else if (field.code == "--") {
        if (!point) return false;  // a note needs its point; it is not stored
      } else {
        UnknownField(field);
      }
    }
    return point && SUCCEEDED(coordinate->AddParent(point.Get(), kRoleOwner));
  };
  if (store()) return S_OK;
  RemoveDataObject(kKindCoordinate, coordinate);
  AddLineMessage(kTextPointFailed, kLevelWarning);
  return kDropped;
}

HRESULT TdsRawReader::ReadOccupyRecord(std::string_view line, size_t& position,
                                       const FieldRecord& record) {
  if (record.code != "OC") return E_INVALIDARG;
  com::ComPtr<IDataObject> coordinate;
  com::ComPtr<IDataObject> setup;
  auto store = [&]() -> bool {
    com::ComPtr<ISurveyCoordinate> values;
    if (FAILED(CreateDataObject(kKindCoordinate, &coordinate)) || FAILED(coordinate.As(&values)) ||
        FAILED(CreateDataObject(kKindSetup, &setup)))
      return false;
    ClearSetup();
    state_.currentSetup = setup;
    state_.setupState = kSetupOpened;
    FieldRecord field;
    while (NextField(line, position, field) == FieldResult::Field) {
      if (field.code == "PN" || field.code == "OP") {
        std::string converted;
        std::optional<std::string_view> name = TextValue(field.value, converted);
        com::ComPtr<IDataObject> station;
        if (!name || FAILED(GetOrCreatePoint(*name, &station))) return false;
        state_.currentStationPoint = station;
        state_.currentStationName = std::string(*name);
      } else if (IsCoordinateField(field)) {
        if (FAILED(PutCoordinateField(values.Get(), field))) return false;
      } else if (field.code == "--") {
        std::string converted;
        std::optional<std::string_view> note = TextValue(field.value, converted);
        if (!note) return false;
        if (com::ComPtr<IQMXObjectInfo> info = setup.As<IQMXObjectInfo>())
          if (FAILED(info->SetRemarks(*note))) return false;
      } else {
        UnknownField(field);
      }
    }
    com::ComPtr<IInstrumentSetup> instrument;
    return state_.currentStationPoint &&
           SUCCEEDED(coordinate->AddParent(state_.currentStationPoint.Get(), kRoleOwner)) &&
           SUCCEEDED(setup.As(&instrument)) &&
           SUCCEEDED(instrument->SetInstrumentHeight(state_.instrumentHeight)) &&
           SUCCEEDED(setup->AddParent(state_.currentStationPoint.Get(), kRoleStation));
  };
  if (store()) return S_OK;
  // Nothing of the record stays, and no setup or station is current after it.
  RemoveDataObject(kKindCoordinate, coordinate);
  RemoveDataObject(kKindSetup, setup);
  ClearSetup();
  AddLineMessage(kTextOccupyFailed, kLevelWarning);
  return kDropped;
}

HRESULT TdsRawReader::ReadLineOfSightRecord(std::string_view line, size_t& position,
                                            const FieldRecord& record) {
  if (record.code != "LS") return E_INVALIDARG;
  auto store = [&]() -> bool {
    FieldRecord field;
    while (NextField(line, position, field) == FieldResult::Field) {
      if (field.code == "HI") {
        std::optional<double> height = ReadNumber(field.value);
        if (!height) return false;
        const bool changed = *height != state_.instrumentHeight;
        state_.instrumentHeight = *height;
        if (state_.setupState == kSetupOpened) {
          com::ComPtr<IInstrumentSetup> instrument;
          if (!state_.currentSetup || FAILED(state_.currentSetup.As(&instrument)) ||
              FAILED(instrument->SetInstrumentHeight(*height)))
            return false;
        } else if (changed) {
          state_.setupState = kSetupHeightChanged;
        }
      } else if (field.code == "HR") {
        std::optional<double> height = ReadNumber(field.value);
        if (!height) return false;
        state_.rodHeight = *height;
      } else {
        UnknownField(field);
      }
    }
    return true;
  };
  if (store()) return S_OK;
  AddLineMessage(kTextLineOfSightFailed, kLevelWarning);
  return kDropped;
}

}  // namespace survey::tds
