// What the free station and the resection make of each tie point's shots before the station
// solver sees them: one mean direction, one mean horizontal distance and one mean height
// difference per tie point.
//
// The shots are reduced by CoordUtil (radians, working units) and placed by a coordinate
// conversion that stands at a provisional station with orientation 0. Hz and V are raised by the
// corrections of the conversion's correction container as they stand (the container is not
// given the shot's line first: only the conversion gives lines). Directions are averaged as
// angles: each reading's difference from the first, within half a turn, so that readings either
// side of zero do not average to half a turn. A height difference comes from the conversion's
// grid measurement when the shot has Hz, V and slope distance, else from V and the horizontal
// distance between the station solved and the target; a shot without rod height gives none.
#pragma once

#include <cstdint>

#include "com/ComPtr.h"
#include "survey/solver/SolverRecords.h"

struct IGridMeasurement;
struct IObservationCorrection;
struct IPolarToGrid;

namespace survey {

class CoordUtil;
struct TiePoint;

// The solver's record of a tie point whose values were read with `flags` (ValueFlags.h): the
// Height counts as known only when given.
StationSolver::SolverTiePoint TiePointRecord(double easting, double northing, double height,
                                             int32_t flags);

class TieShotReduction {
 public:
  // `util` is bound to the station's coordinate: the targets are read in its frame.
  explicit TieShotReduction(CoordUtil& util);
  ~TieShotReduction();

  // Takes the conversion, its corrections (none when its container lacks
  // IObservationCorrection) and its instrument height (0.0 unless a number), and makes the grid
  // measurement to compute into. E_INVALIDARG without a conversion, E_UNEXPECTED when it lacks
  // ICoordinateConversion or the grid measurement cannot be made.
  HRESULT Begin(IPolarToGrid* conversion);

  // The mean direction (radians, [0, 2 pi)) and mean horizontal distance of the tie point into
  // `record`, each kUndefined when no shot gives one; the height difference is left alone. A
  // distance comes from shots with Hz, V and slope distance. With `shotWithoutHz` given, a shot
  // without Hz ends the reduction and sets it; otherwise it adds no direction. A failed
  // reduction or conversion of a shot is returned.
  HRESULT DirectionAndDistance(const TiePoint& point, StationSolver::SolverObservation* record,
                               bool* shotWithoutHz = nullptr);

  // The height differences from the station (Easting, Northing in working units) to the tie
  // point: their sum, the sum of the lengths they were taken over and their number.
  struct HeightDifferences {
    double heightSum = 0.0;
    double lengthSum = 0.0;
    int count = 0;
  };
  HRESULT HeightDifferencesOf(const TiePoint& point, double stationEasting, double stationNorthing,
                              HeightDifferences* differences);

 private:
  CoordUtil& util_;
  IPolarToGrid* conversion_ = nullptr;
  com::ComPtr<IObservationCorrection> corrections_;
  com::ComPtr<IGridMeasurement> grid_;
  double instrumentHeight_ = 0.0;
};

}  // namespace survey
