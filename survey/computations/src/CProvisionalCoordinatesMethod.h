// CProvisionalCoordinatesMethod: provisional positions for every point of the point setups
// ("ovraSurveyExt.ProvCoordsMethod.1").
//
// Each coordinate object met as a setup point or a target is one point of the provisional
// coordinates engine, named "Pt-<number>" (each row, for a container that gives its points as a
// table: survey/types/ProvisionalPointTable.h); points and observations draw their numbers from
// one counter. A container of one entry gives a total station observation; otherwise each measured
// distance gives a tape distance and each two directions in a row the angle between them. Both
// carry the horizontal distance where a zenith angle was measured, the slope distance otherwise.
// The engine works geographically when the first setup point's spatial reference has a
// geographic system, else on the grid. The positions it finds go back into the coordinates (or
// the table's rows), with the heights of ProvisionalHeights for the points without one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "ComputationMethodBase.h"
#include "CoordUtil.h"
#include "SurveyClassScript.h"
#include "com/Bstr.h"
#include "com/Object.h"
#include "survey/common/StdDevInstrumentSetup.h"
#include "survey/common/StdDevPolarMeasurement.h"
#include "survey/types/ProvisionalCoordinatesMethod.h"

struct IGeographicCoordinateSystem;
struct IObservationCollection;
struct IObservationValues;
struct IPointSetup;
struct ISurveyCoordinate;
struct ISurveyDataObjectFactory;

namespace survey {

class CProvisionalCoordinatesMethod
    : public com::ComObject<CComputationMethodImpl<IProvisionalCoordinatesMethod>,
                            CStdDevInstrumentSetup, CStdDevPolarMeasurement,
                            CComputationSurveyHelper, CComputationDeviceInfo> {
 public:
  static constexpr GUID kClsid = CLSID_ProvisionalCoordinatesMethod;
  static constexpr const char* kProgId = "ovraSurveyExt.ProvCoordsMethod.1";
  static constexpr const char* kVersionIndependentProgId = "ovraSurveyExt.ProvCoordsMethod";
  static constexpr const char* kRegistryScript =
      kSurveyClassScript<"ProvCoordsMethod", CLSID_ProvisionalCoordinatesMethod>.data();

  // The engine's log file: "Move3.log" in the temporary directory; empty when there is no
  // temporary directory or it is longer than 260 characters.
  static std::string GetEngineLogPath();

 protected:
  win::UINT GetNameResourceId() const override { return 8037; }
  HRESULT DoCompute() override { return ComputeProvisionalCoordinates(); }
  bool CheckValidity() override { return true; }

 private:
  HRESULT ComputeProvisionalCoordinates();
  // Makes the engine's point `number` named `name` for a coordinate, with its position when it
  // has one, and adds it to the collection, as plain values where the collection takes them
  // (`values` not null). `geographic` is null for the grid, where `position` is the coordinate's
  // as read; `radiansPerUnit` is the geographic system's angular unit's.
  HRESULT AddSurveyPoint(ISurveyDataObjectFactory* factory, IObservationCollection* collection,
                         IObservationValues* values, IGeographicCoordinateSystem* geographic,
                         double radiansPerUnit, ISurveyCoordinate* coordinate,
                         const std::optional<std::pair<double, double>>& position, int32_t number,
                         const com::Bstr& name);

  // The setup's instrument height in the working linear unit; 0 where it gives none.
  double InstrumentHeightOf(IPointSetup* setup);

  CoordUtil util_;
};

}  // namespace survey
