// CAdjustmentMethod: the least-squares adjustment of a whole survey network
// ("ovraSurveyExt.AdjustmentMethod.1").
//
// It does not compute itself: the point setups, instrument setups and polar measurements of its
// point setup container become the station, observation and settings records of the adjustment
// engine (Move3), which computes provisional coordinates and adjusts; the results come back into
// the caller's coordinates and measurements, the rejected ones into lists, and the engine's
// statistics stay readable through IAdjustmentStatistics.
//
// Units handed to the engine: angles in radians, positions as latitude and longitude in radians
// of the engine's geographic system (the first one the coordinates name, its angular unit made
// the radian), every length in metres, the unit the settings name.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ComputationMethodBase.h"
#include "CoordUtil.h"
#include "SurveyClassScript.h"
#include "adjustengine/Records.h"
#include "com/ErrorInfo.h"
#include "com/Object.h"
#include "com/Variant.h"
#include "survey/common/StdDevInstrumentSetup.h"
#include "survey/common/StdDevPolarMeasurement.h"
#include "survey/types/AdjustmentMethod.h"

struct IGeographicCoordinateSystem;
struct IInstrumentSetup;
struct IObservationCorrection;
struct IPoint;
struct IPointSetup;
struct IPolarMeasurement;
struct IRejectedPolarMeasurement;
struct ISurveyCoordinate;

namespace survey {

class CAdjustmentMethod
    : public com::ComObject<CComputationMethodImpl<IAdjustmentMethod>, IAdjustmentStatistics,
                            CStdDevInstrumentSetup, CStdDevPolarMeasurement, ISupportErrorInfo,
                            CComputationSurveyHelper, CComputationDeviceInfo> {
 public:
  static constexpr GUID kClsid = CLSID_AdjustmentMethod;
  static constexpr const char* kProgId = "ovraSurveyExt.AdjustmentMethod.1";
  static constexpr const char* kVersionIndependentProgId = "ovraSurveyExt.AdjustmentMethod";
  static constexpr const char* kRegistryScript =
      kSurveyClassScript<"AdjustmentMethod", CLSID_AdjustmentMethod>.data();

  CAdjustmentMethod();
  ~CAdjustmentMethod() override;

  // IAdjustmentMethod
  HRESULT SetDimension(int32_t dimension) override;
  HRESULT Dimension(int32_t* dimension) override;
  HRESULT SetFirstTestValue(const com::Variant& value) override;
  HRESULT FirstTestValue(com::Variant* value) override;
  HRESULT SetSecondTestValue(const com::Variant& value) override;
  HRESULT SecondTestValue(com::Variant* value) override;

  // IAdjustmentStatistics
  HRESULT Statistic1(com::Variant* value) override;
  HRESULT Statistic2(int32_t index, com::Variant* value) override;
  HRESULT Statistic3(int32_t index, com::Variant* value) override;
  HRESULT Statistic4(int32_t index, com::Variant* value) override;
  HRESULT Statistic5(com::Variant* value) override;
  HRESULT Statistic6(com::Variant* value) override;
  HRESULT Statistic7(com::Variant* value) override;
  HRESULT Statistic8(com::Variant* value) override;
  HRESULT RejectedCoordinateCount(int32_t* count) override;
  HRESULT RejectedCoordinate(int32_t index, IRejectedCoordinate** coordinate) override;
  HRESULT RejectedMeasurementCount(int32_t* count) override;
  HRESULT RejectedMeasurement(int32_t index, IUnknown** measurement) override;

  // ISupportErrorInfo: IAdjustmentMethod only.
  HRESULT InterfaceSupportsErrorInfo(REFIID iid) override;

 protected:
  win::UINT GetNameResourceId() const override { return 8003; }
  HRESULT DoCompute() override { return RunAdjustment(); }
  bool CheckValidity() override { return true; }

 private:
  // One distinct coordinate of the run.
  struct PointEntry {
    com::ComPtr<ISurveyCoordinate> coordinate;  // holds the key
    int32_t station = -1;                       // index of its station record, -1 until loaded
    int32_t id = 0;
    bool setupPoint = false;
  };
  // One observation handed to the engine; engine number k is entry k - 1.
  struct ObservationEntry {
    com::ComPtr<IPointSetup> setup;
    com::ComPtr<IPolarMeasurement> measurement;
    com::ComPtr<ISurveyCoordinate> target;
  };

  // A point setup the run uses: one with an instrument setup.
  struct UsedSetup {
    com::ComPtr<IPointSetup> setup;
    com::ComPtr<IInstrumentSetup> instrument;
  };

  HRESULT RunAdjustment();
  // The used point setups in container order; S_FALSE for an empty container, the failure of
  // reading the container or its count.
  HRESULT GetUsedSetups(std::vector<UsedSetup>* used);
  // Counts the distinct points and the polar measurements and allocates the engine arrays.
  HRESULT CollectAdjustmentPoints();
  HRESULT AddPoint(ISurveyCoordinate* coordinate, bool setupPoint, int32_t* nextId);
  // Takes the geographic system of the coordinate's spatial reference, in radians, as the
  // engine's, unless one is set already.
  HRESULT SetEngineCoordinateSystem(ISurveyCoordinate* coordinate);
  HRESULT FillAdjustmentSettings();
  HRESULT LoadEngineStationsAndObservations();
  // Gives the coordinate station record `*next` unless it has one (a setup point's kind 4, a
  // target's 64); its station number (from 1) into `number`.
  HRESULT LoadStation(ISurveyCoordinate* coordinate, int32_t role, int32_t* next, int32_t* number);
  HRESULT FillStationRecord(_STATION* record, ISurveyCoordinate* coordinate, int32_t role);
  // `lengthFactor`: metres per unit of the setup point's coordinates, for the slope distance
  // correction the correction object gives in them.
  HRESULT FillObservationRecord(_OBSERVATION* record, IObservationCorrection* correction,
                                IInstrumentSetup* instrument, IUnknown* measurement,
                                double lengthFactor);
  // The a-priori standard deviations of the setup and the measurement, else the method's own.
  void FillStandardDeviations(_OBSERVATION* record, IInstrumentSetup* instrument,
                              IPolarMeasurement* measurement);

  // Metres per unit of the coordinate's position (squared for the cofactors) and of its height:
  // the factors the loading step multiplies by and the export divides by.
  void GetLengthFactors(ISurveyCoordinate* coordinate, double* position, double* height);

  // The engine's results back into the caller's objects, after a successful Adjust.
  HRESULT ExportAdjustedCoordinates();
  // Writes what the engine determined of a new point (status 7, role 4).
  HRESULT ExportAdjustedCoordinate(ISurveyCoordinate* coordinate, int32_t role);
  HRESULT ImportAdjustmentResults();
  // The rejected coordinates and polar measurements of the statistics record, each list
  // ascending by value 2.
  HRESULT ImportRejectedObservations();
  HRESULT AddRejectedCoordinate(const _STATISTICS::Entry& entry, bool longEntry);

  // The accuracies of the survey devices into the measurements, the setups and the method.
  HRESULT ApplySetupDeviceAccuracies();
  HRESULT ApplyDefaultDeviceAccuracies();
  HRESULT FindSurveyPackage(IUnknown** package);

  // The statistics operations' common checks: E_POINTER, then E_FAIL while dirty.
  HRESULT StatisticsReadable(const void* out) const;
  HRESULT PutTestValue(const com::Variant& value, com::Variant* slot, double* number);
  void ClearRun();

  std::map<ISurveyCoordinate*, PointEntry> points_;
  std::vector<com::ComPtr<ISurveyCoordinate>> stationList_;
  std::vector<ObservationEntry> observationList_;
  std::map<IPolarMeasurement*, com::ComPtr<IPolarMeasurement>> skipped_;
  std::vector<com::ComPtr<IRejectedCoordinate>> rejectedCoordinates_;
  std::vector<com::ComPtr<IRejectedPolarMeasurement>> rejectedMeasurements_;
  com::ComPtr<IGeographicCoordinateSystem> engineSystem_;
  com::ComPtr<IPoint> projectionPoint_;
  int32_t stationCount_ = 0;
  int32_t observationCount_ = 0;
  _SETTINGS settings_;
  _STATISTICS statistics_;
  std::unique_ptr<_STATION[]> stations_;
  std::unique_ptr<_OBSERVATION[]> observations_;
  // Bound to a coordinate without spatial reference, so that it gives lengths in metres.
  CoordUtil meters_;
  int32_t dimension_ = 0;
  com::Variant firstTestValue_{0.05};
  double firstTest_ = 0.05;
  com::Variant secondTestValue_{0.7};
  double secondTest_ = 0.7;
  std::string workDirectory_;  // ends in "/"
};

}  // namespace survey
