// The SP, OC and LS records: points with their coordinates, instrument setups at a station, and
// the instrument and rod heights.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "TdsMessages.h"
#include "survey/converters/CoordinateDifference.h"
#include "survey/tds/TdsRawReader.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/QmxObjects.h"
#include "surveycore/SurveyCoordinate.h"
#include "surveycore/TLSurveyObjects.h"

namespace survey::tds {

// An empty field and an unreadable one end differently. The empty one is warned about and returns
// S_OK, so the record goes on with its other values, while the unreadable one returns
// E_INVALIDARG, on which both the SP and the OC reader drop the whole record. They pass N, E and
// EL fields alone, so the last branch of each choice stands for EL.
HRESULT TdsRawReader::PutCoordinateField(ISurveyCoordinate* coordinate, const FieldRecord& field) {
  // An empty value is unknown, not 0: the coordinate goes without it.
  if (IsEmptyValue(field.value)) {
    // Named as the SDR reader names it.
    const std::string_view what = field.code == "N "   ? "northing"
                                  : field.code == "E " ? "easting"
                                                       : "height";
    AddLineMessage(kTextCoordinateFieldEmpty, kLevelWarning, field.code, what);
    return S_OK;
  }
  std::optional<double> value = CoordinateValue(field.value);
  if (!value) return E_INVALIDARG;
  switch (CodeKey(field.code)) {
    case CodeKey("N "):
      return coordinate->SetNorthing(*value);
    case CodeKey("E "):
      return coordinate->SetEasting(*value);
    default:
      return coordinate->SetHeight(*value);
  }
}

void TdsRawReader::CompareWithEarlierCoordinate(KnownPoint& point, std::string_view name,
                                                IDataObject* coordinate) {
  com::ComPtr<ISurveyCoordinate> values;
  int32_t id = -1;
  if (FAILED(com::QueryTo(coordinate, &values)) || FAILED(coordinate->ObjectID(&id))) return;
  const converters::CoordinateValues given = converters::ValuesOf(values.Get());
  if (!given.HasPosition() && !given.height) return;
  // A position is compared with the last one given; a height alone, or the first position's
  // height, with the last height.
  const bool placing = given.HasPosition() && point.placedBy >= 0;
  // Read before the point's references move to this coordinate below; taken afterwards, they would
  // name the new coordinate and compare it with itself.
  const int32_t earlierId = placing ? point.placedBy : point.raisedBy;
  const int32_t earlierLine = placing ? point.placedAtLine : point.raisedAtLine;
  if (given.HasPosition()) {
    point.placedBy = id;
    point.placedAtLine = state_.lineNumber;
  }
  if (given.height) {
    point.raisedBy = id;
    point.raisedAtLine = state_.lineNumber;
  }
  IDataObjectSet* coordinates = nullptr;  // not counted: the state holds it
  com::ComPtr<IDataObject> earlier;
  com::ComPtr<ISurveyCoordinate> earlierValues;
  // A negative id means that nothing was given before, so the first coordinate of a point ends
  // here with its references already set.
  if (earlierId < 0 || FAILED(GetDataSet(kKindCoordinate, &coordinates)) || !coordinates ||
      coordinates->ItemByID(earlierId, earlier.ReleaseAndGetAddressOf()) != S_OK || !earlier ||
      FAILED(earlier.As(&earlierValues)))
    return;
  // Coordinates are in the target's linear unit.
  double metersPerUnit = 1.0;
  // Without a usable factor the values are taken as metres. This touches the comparison and its
  // message only, not the stored coordinate.
  if (state_.targetLinearUnit && FAILED(state_.targetLinearUnit->Factor(&metersPerUnit)))
    metersPerUnit = 1.0;
  const converters::CoordinateValues before = converters::ValuesOf(earlierValues.Get());
  if (placing) {
    if (const std::optional<converters::CoordinateDifference> difference =
            converters::DifferenceBeyondTolerance(before, given, metersPerUnit))
      WarnGivenTwice(kTextPointGivenAgain, name, earlierLine, state_.lineNumber, difference->apart,
                     difference->higher);
  } else if (const std::optional<double> higher =
                 converters::HeightDifferenceBeyondTolerance(before, given, metersPerUnit)) {
    // The height text prints a single difference, so the 0.0 only fills the argument that the
    // position text uses; printf ignores arguments beyond its format.
    WarnGivenTwice(kTextHeightGivenAgain, name, earlierLine, state_.lineNumber, *higher, 0.0);
  }
}

void TdsRawReader::WarnGivenTwice(uint32_t format, std::string_view name, int32_t earlierLine,
                                  int32_t line, double apart, double higher) {
  // The table's text takes the name, both lines and both differences, in this order.
  const std::string pointName(name);
  const std::string& text = LoadedText(format);
  // The 64 characters are room for the two lines and the two differences. snprintf may also write
  // its terminating null just past the string's size, where the string keeps its own null. It
  // returns the length it wanted, not the length it wrote, hence the min below: with room for 127
  // characters and a result of 140, the message keeps 127.
  std::string message(text.size() + pointName.size() + 64, '\0');
  const int written = std::snprintf(message.data(), message.size() + 1, text.c_str(),
                                    pointName.c_str(), earlierLine, line, apart, higher);
  if (written < 0) return;
  message.resize(std::min(static_cast<size_t>(written), message.size()));
  AddMessage(message + std::to_string(line), kLevelWarning);
}

// E_INVALIDARG means the record is of another type and nothing was touched; kDropped means it was
// an SP that failed, with its warning given and its coordinate taken out again.
HRESULT TdsRawReader::ReadStorePointRecord(const FieldRecord& record, Fields fields) {
  if (record.code != "SP") return E_INVALIDARG;
  com::ComPtr<IDataObject> coordinate;
  KnownPoint* point = nullptr;
  com::ComPtr<IDataObject> pointObject;
  std::string pointName;
  auto store = [&]() -> bool {
    com::ComPtr<ISurveyCoordinate> values;
    if (FAILED(CreateDataObject(kKindCoordinate, &coordinate)) || FAILED(coordinate.As(&values)))
      return false;
    for (const FieldRecord& field : fields) {
      switch (CodeKey(field.code)) {
        case CodeKey("PN"): {
          std::string converted;
          std::optional<std::string_view> name = TextValue(field.value, converted);
          if (!name || FAILED(GetOrCreatePoint(*name, &point, &pointObject))) return false;
          pointName = *name;
          break;
        }
        case CodeKey("N "):
        case CodeKey("E "):
        case CodeKey("EL"):
          if (FAILED(PutCoordinateField(values.Get(), field))) return false;
          break;
        case CodeKey("--"): {
          // A note needs its point, and becomes its description, which a shot's note then
          // leaves as it is.
          std::string converted;
          std::optional<std::string_view> note = TextValue(field.value, converted);
          com::ComPtr<ISurveyPointDescription> described;
          if (!note || !point || FAILED(pointObject.As(&described)) ||
              FAILED(described->SetDescription(*note)))
            return false;
          point->codeSet = kOwnDescription;
          break;
        }
        default:
          UnknownField(field);
      }
    }
    // A record without a PN fails here even when its values were read. The parent link is what
    // PlacePoint follows later to find the coordinates of a point.
    return point && SUCCEEDED(coordinate->AddParent(pointObject.Get(), kRoleOwner));
  };
  if (store()) {
    // Compared only after the record is stored, so that a dropped coordinate never becomes the
    // point's reference.
    CompareWithEarlierCoordinate(*point, pointName, coordinate.Get());
    return S_OK;
  }
  RemoveDataObject(kKindCoordinate, coordinate);
  AddLineMessage(kTextPointFailed, kLevelWarning);
  return kDropped;
}

HRESULT TdsRawReader::ReadOccupyRecord(const FieldRecord& record, Fields fields) {
  if (record.code != "OC") return E_INVALIDARG;
  com::ComPtr<IDataObject> coordinate;
  com::ComPtr<IDataObject> setup;
  KnownPoint* station = nullptr;
  auto store = [&]() -> bool {
    com::ComPtr<ISurveyCoordinate> values;
    if (FAILED(CreateDataObject(kKindCoordinate, &coordinate)) || FAILED(coordinate.As(&values)) ||
        FAILED(CreateDataObject(kKindSetup, &setup)))
      return false;
    // Cleared before the fields are read, so that the station checked at the end comes from this
    // record's own PN or OP and not from the setup before.
    ClearSetup();
    state_.currentSetup = setup;
    state_.setupState = kSetupOpened;
    for (const FieldRecord& field : fields) {
      switch (CodeKey(field.code)) {
        case CodeKey("PN"):
        case CodeKey("OP"): {
          std::string converted;
          std::optional<std::string_view> name = TextValue(field.value, converted);
          if (!name || FAILED(GetOrCreatePoint(*name, &station, &state_.currentStationPoint)))
            return false;
          state_.currentStationName = std::string(*name);
          break;
        }
        case CodeKey("N "):
        case CodeKey("E "):
        case CodeKey("EL"):
          if (FAILED(PutCoordinateField(values.Get(), field))) return false;
          break;
        case CodeKey("--"): {
          std::string converted;
          std::optional<std::string_view> note = TextValue(field.value, converted);
          if (!note) return false;
          // A setup that offers no remarks goes without the note; only a failure to put it drops
          // the record.
          if (com::ComPtr<IQMXObjectInfo> info = setup.As<IQMXObjectInfo>())
            if (FAILED(info->SetRemarks(*note))) return false;
          break;
        }
        default:
          UnknownField(field);
      }
    }
    com::ComPtr<IInstrumentSetup> instrument;
    // The instrument height is the last one an LS record gave. An LS that follows while the setup
    // is still unused replaces it.
    return state_.currentStationPoint &&
           SUCCEEDED(coordinate->AddParent(state_.currentStationPoint.Get(), kRoleOwner)) &&
           SUCCEEDED(setup.As(&instrument)) &&
           SUCCEEDED(instrument->SetInstrumentHeight(state_.instrumentHeight)) &&
           SUCCEEDED(setup->AddParent(state_.currentStationPoint.Get(), kRoleStation));
  };
  if (store()) {
    CompareWithEarlierCoordinate(*station, state_.currentStationName, coordinate.Get());
    return S_OK;
  }
  // Nothing of the record stays, and no setup or station is current after it.
  RemoveDataObject(kKindCoordinate, coordinate);
  RemoveDataObject(kKindSetup, setup);
  // Otherwise the measurements that follow would be hung on the setup just removed.
  ClearSetup();
  AddLineMessage(kTextOccupyFailed, kLevelWarning);
  return kDropped;
}

// The heights stay in the state until another LS changes them: the instrument height goes to
// setups, the rod height to each measurement as it is reduced.
HRESULT TdsRawReader::ReadLineOfSightRecord(const FieldRecord& record, Fields fields) {
  if (record.code != "LS") return E_INVALIDARG;
  auto store = [&]() -> bool {
    for (const FieldRecord& field : fields) {
      switch (CodeKey(field.code)) {
        case CodeKey("HI"): {
          std::optional<double> height = ReadNumber(field.value);
          if (!height) return false;
          // Compared before the state is overwritten. Repeating the same HI is no change and makes
          // no new setup.
          const bool changed = *height != state_.instrumentHeight;
          state_.instrumentHeight = *height;
          // No measurement has used an opened setup yet, so its height can be replaced in place.
          // Once one has, the setup must keep the height its shots were taken with.
          if (state_.setupState == kSetupOpened) {
            com::ComPtr<IInstrumentSetup> instrument;
            if (!state_.currentSetup || FAILED(state_.currentSetup.As(&instrument)) ||
                FAILED(instrument->SetInstrumentHeight(*height)))
              return false;
          } else if (changed) {
            // The next measurement that names the same station in its OP then makes a new setup
            // there through SetUpAgain, with its backsight repeated. For example, HI 5.00, a shot,
            // then HI 5.12 and another shot from that station give two setups.
            state_.setupState = kSetupHeightChanged;
          }
          break;
        }
        case CodeKey("HR"): {
          std::optional<double> height = ReadNumber(field.value);
          if (!height) return false;
          // Measurements already read keep the rod height they were given; this one counts from
          // the next measurement on.
          state_.rodHeight = *height;
          break;
        }
        default:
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
