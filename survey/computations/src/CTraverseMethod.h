// CTraverseMethod: a traverse from a known start point along a chain of stations
// ("ovraSurveyExt.TraverseMethod.1").
//
// Input: point setups whose measurements of role 3 are the legs (station to next traverse point)
// and of role 1 orientation sights; the first station carries coordinate role 1, an end point of
// role 2 needs no coordinates. Each leg's azimuth, horizontal distance and height difference come
// from a polar to grid conversion with the station oriented by a tacheometry over its other
// measurements. The computation writes the traverse points, the misclosure and what derives from
// it, distributes it by the traverse type's rule, gives the new points their variances and runs
// one tacheometry per setup so that side shots are placed. Values written stay written when a
// later step fails.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "ComputationMethodBase.h"
#include "EnumTacheometryMethod.h"
#include "SurveyClassScript.h"
#include "com/ComPtr.h"
#include "com/Object.h"
#include "com/Variant.h"
#include "survey/common/StdDevInstrumentSetup.h"
#include "survey/common/StdDevPolarMeasurement.h"
#include "survey/types/TraverseMethod.h"

struct IPointSetup;
struct IPointSetupContainer;
struct IPolarMeasurement;
struct ISurveyCoordinate;

namespace survey {

class CTraverseMethod : public com::ComObject<CComputationMethodImpl<ITraverseMethod>,
                                              CStdDevInstrumentSetup, CStdDevPolarMeasurement,
                                              CComputationSurveyHelper, CComputationDeviceInfo> {
 public:
  static constexpr GUID kClsid = CLSID_TraverseMethod;
  static constexpr const char* kProgId = "ovraSurveyExt.TraverseMethod.1";
  static constexpr const char* kVersionIndependentProgId = "ovraSurveyExt.TraverseMethod";
  static constexpr const char* kRegistryScript =
      kSurveyClassScript<"TraverseMethod", CLSID_TraverseMethod>.data();

  HRESULT FinalConstruct() override;

  HRESULT SetTraverseType(int32_t type) override;
  HRESULT TraverseType(int32_t* type) override;
  HRESULT SetComputeNewPoints(VARIANT_BOOL compute) override;
  HRESULT ComputeNewPoints(VARIANT_BOOL* compute) override;
  HRESULT SumAbsDeltaEasting(double* value) override;
  HRESULT SumAbsDeltaNorthing(double* value) override;
  HRESULT TraverseLength(double* value) override;
  HRESULT MisclosureEasting(double* value) override;
  HRESULT MisclosureNorthing(double* value) override;
  HRESULT MisclosureHeight(double* value) override;
  HRESULT LinearMisclosure(double* value) override;
  HRESULT AngularMisclosure(double* value) override;
  HRESULT LongitudinalMisclosure(double* value) override;
  HRESULT TransverseMisclosure(double* value) override;
  HRESULT RelativePrecision(double* value) override;
  HRESULT AdjustedArea(double* value) override;
  HRESULT TacheometryMethods(IEnumTacheometryMethod** methods) override;

 protected:
  win::UINT GetNameResourceId() const override { return 8008; }
  HRESULT DoCompute() override;
  bool CheckValidity() override { return true; }

 private:
  // A measurement of a station with its target.
  struct MeasurementPair {
    com::ComPtr<IPolarMeasurement> measurement;
    com::ComPtr<ISurveyCoordinate> target;
  };
  // A station as first met: the setup, the role of its coordinate, and the measurements of every
  // setup on it.
  struct StationRecord {
    com::ComPtr<IUnknown> identity;  // keeps the map's key alive
    com::ComPtr<IPointSetup> setup;
    std::vector<MeasurementPair> pairs;
    int32_t role = -1;
  };
  struct TraverseLeg {
    com::ComPtr<ISurveyCoordinate> from, to;
    int32_t fromRole = -1, toRole = -1;
  };
  struct LegElements {
    double azimuth = 0.0, distance = 0.0, deltaHeight = 0.0;
  };
  struct Deltas {
    double easting = 0.0, northing = 0.0, height = 0.0;
  };
  struct Variances {
    double easting = 0.0, northing = 0.0, height = 0.0;
  };

  // The object's IUnknown, by which stations and legs are told apart.
  static com::ComPtr<IUnknown> IdentityOf(IUnknown* object);
  // M0² times each cofactor that is a number; 0 where M0 or the cofactor is none.
  static Variances ReadVariances(ISurveyCoordinate* point);

  HRESULT ComputeTraverse();
  HRESULT GatherStations(IPointSetupContainer* setups, std::vector<TraverseLeg>* legs);
  HRESULT ChainCourse(const std::vector<TraverseLeg>& legs);
  // Easting and Northing as doubles; `messageId` is reported when either is no number.
  HRESULT ReadPosition(ISurveyCoordinate* point, win::UINT messageId, com::Variant* easting,
                       com::Variant* northing);
  HRESULT ReadStartPoint(Variances* start);
  HRESULT ReadEndPoint(Variances* end);
  HRESULT AttachResults(IPointSetupContainer* setups);
  void WriteStdDevs(const Variances& start, const Variances& end);

  HRESULT ComputeStationOrientation(const StationRecord& station, IUnknown* excluded,
                                    double* orientation);
  HRESULT ComputeLegElements(ISurveyCoordinate* from, ISurveyCoordinate* to, LegElements* elements);
  HRESULT ComputeLegDeltas(ISurveyCoordinate* from, ISurveyCoordinate* to, Deltas* deltas);
  HRESULT ComputeClosure();
  HRESULT DistributeMisclosure();
  HRESULT PolygonArea(double* area);
  HRESULT RunFinalTacheometry();

  HRESULT ReportError(win::UINT messageId);
  // A result getter: E_POINTER, E_FAIL while dirty, else `value`.
  HRESULT Result(double* out, double value) const;
  // The legs of the course that receive coordinates: all for an open traverse, else all but the
  // last.
  size_t WrittenLegCount() const;

  // Keyed by COM identity.
  std::map<IUnknown*, StationRecord> stations_;
  std::vector<TraverseLeg> course_;
  int32_t type_ = 0;
  double length_ = 0.0;
  double sumAbsEasting_ = 0.0, sumAbsNorthing_ = 0.0;
  double misclosureEasting_ = 0.0, misclosureNorthing_ = 0.0, misclosureHeight_ = 0.0;
  double linearMisclosure_ = 0.0;
  double angularMisclosure_ = 0.0;
  double relativePrecision_ = 0.0;
  double adjustedArea_ = 0.0;
  double crandallEE_ = 0.0, crandallEN_ = 0.0, crandallNN_ = 0.0;
  double unitFactor_ = 1.0;
  com::Variant startEasting_, startNorthing_, startHeight_;
  com::Variant endEasting_, endNorthing_, endHeight_;
  com::ComPtr<CEnumTacheometryMethod> tacheometries_;
  VARIANT_BOOL computeNewPoints_ = VARIANT_TRUE;
};

}  // namespace survey
