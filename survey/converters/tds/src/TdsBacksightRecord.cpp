// The BK record: the backsight of the current setup.
#include <numbers>

#include "TdsMessages.h"
#include "survey/tds/TdsRawReader.h"
#include "survey/types/DataObjects.h"
#include "surveycore/PolarMeasurement.h"

namespace survey::tds {

HRESULT TdsRawReader::ReadBacksightRecord(const FieldRecord& record, Fields fields) {
  if (record.code != "BK") return E_INVALIDARG;
  com::ComPtr<IDataObject> measurement;
  bool made = false;
  auto store = [&]() -> bool {
    if (state_.setupState == kSetupOpened && state_.currentBacksight) {
      measurement = state_.currentBacksight;
      AddLineMessage(kTextBacksightOverwritten, kLevelWarning);
    } else {
      if (FAILED(CreateDataObject(kKindMeasurement, &measurement))) return false;
      made = true;
    }
    state_.backsightAzimuth = 0;
    state_.backsightAzimuthGiven = false;
    bool azimuthGiven = false;
    com::ComPtr<IPolarMeasurement> polar;
    if (FAILED(measurement.As(&polar))) return false;
    KnownPoint* target = nullptr;
    com::ComPtr<IDataObject> targetObject;
    for (const FieldRecord& field : fields) {
      switch (CodeKey(field.code)) {
        case CodeKey("OP"): {
          std::string converted;
          std::optional<std::string_view> name = TextValue(field.value, converted);
          if (!name) return false;
          if (*name != state_.currentStationName) {
            if (state_.currentBacksight) {
              state_.currentBacksight->RemoveParent(state_.currentSetup.Get(), kRoleObservation);
              state_.currentBacksight->RemoveParent(state_.currentStationPoint.Get(), kRoleStation);
              state_.currentBacksight.Reset();
            }
            if (StartSetup(*name) != S_OK) return false;
          }
          break;
        }
        case CodeKey("BP"): {
          std::string converted;
          std::optional<std::string_view> name = TextValue(field.value, converted);
          if (!name) return false;
          // A backsight to no named point gets a point of its own.
          if (*name == "0") {
            converted = state_.currentStationName + "_Temp_" + std::to_string(state_.lineNumber);
            name = converted;
          }
          if (FAILED(GetOrCreatePoint(*name, &target, &targetObject))) return false;
          state_.backsightName = std::string(*name);
          break;
        }
        case CodeKey("BS"): {
          // An empty field gives no azimuth: the setup is oriented by its backsight's position
          // or not at all, never on north by a guess.
          if (IsEmptyValue(field.value)) break;
          std::optional<double> azimuth = AngleValue(field.value);
          if (!azimuth) return false;
          state_.backsightAzimuth = *azimuth;
          state_.backsightAzimuthGiven = true;
          azimuthGiven = true;
          break;
        }
        case CodeKey("BC"): {
          std::optional<double> reading = AngleValue(field.value);
          if (!reading || FAILED(polar->SetHzAngle(*reading))) return false;
          break;
        }
        default:
          UnknownField(field);
      }
    }
    // A backsight to no point could not be stored: its setup stays without it.
    if (!target) return false;
    // The azimuth orients the setup where the backsight point has no position.
    if (azimuthGiven) {
      com::ComPtr<IBacksightAzimuth> oriented;
      if (FAILED(measurement.As(&oriented)) ||
          FAILED(oriented->SetBacksightAzimuth(state_.backsightAzimuth * std::numbers::pi /
                                               HalfCircle())))
        return false;
    }
    if (!state_.currentBacksight) {
      if (!state_.currentSetup || !state_.currentStationPoint ||
          FAILED(measurement->AddParent(state_.currentSetup.Get(), kRoleObservation)) ||
          FAILED(measurement->AddParent(state_.currentStationPoint.Get(), kRoleStation)))
        return false;
      state_.currentBacksight = measurement;
    }
    state_.setupBacksight = state_.currentBacksight;
    return SUCCEEDED(measurement->AddParent(targetObject.Get(), kRoleObservation));
  };
  if (store()) return S_OK;
  // A backsight made for the record goes with it; a reused one stays.
  if (made) {
    if (state_.currentBacksight == measurement) state_.currentBacksight.Reset();
    RemoveDataObject(kKindMeasurement, measurement);
  }
  AddLineMessage(kTextBacksightFailed, kLevelWarning);
  return kDropped;
}

}  // namespace survey::tds
