// ProvisionalEngine: the provisional coordinates engine with its configuration, adjustment
// configuration and observation collection (see surveycore/ProvisionalEngine.h).
#pragma once

#include <map>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "ObservationRecords.h"
#include "PointRecords.h"
#include "com/Object.h"
#include "surveycore/ProvisionalEngine.h"

namespace surveycore {

struct IEnginePointLink;

class EngineConfiguration : public com::ComObject<IEngineConfiguration> {
 public:
  HRESULT SetSetting(int32_t index, const com::Variant& value) override;
  HRESULT Setting(int32_t index, com::Variant* value) override;
  HRESULT SetLogFile(const com::Bstr& path) override;
  HRESULT LogFile(com::Bstr* path) override;

  const std::map<int32_t, com::Variant>& Settings() const { return settings_; }

 private:
  std::map<int32_t, com::Variant> settings_;
  com::Bstr logFile_{""};
};

class AdjustmentConfiguration : public com::ComObject<IAdjustmentConfiguration> {
 public:
  HRESULT SetCoordinateType(int32_t type) override;
  HRESULT CoordinateType(int32_t* type) override;
  HRESULT SetHeightType(int32_t type) override;
  HRESULT HeightType(int32_t* type) override;
  HRESULT SetEllipsoid(double semiMajorAxis, double inverseFlattening) override;
  HRESULT Ellipsoid(double* semiMajorAxis, double* inverseFlattening) override;

 private:
  int32_t coordinateType_ = kGridCoordinates;
  int32_t heightType_ = 0;
  bool hasEllipsoid_ = false;
  double semiMajorAxis_ = 0, inverseFlattening_ = 0;
};

// Points and observations of this library given under a number above every number before (as a
// method hands them over) go into records, their objects becoming views; whatever else it is
// given is kept as an object.
class ObservationCollection : public com::ComObject<IObservationCollection, IObservationValues> {
 public:
  HRESULT Add(int32_t number, IUnknown* object) override;
  HRESULT Item(int32_t number, IUnknown** object) override;
  HRESULT Count(int32_t* count) override;

  // IObservationValues: straight into the records.
  HRESULT AddPoint(int32_t number, int32_t kind, std::string_view name,
                   const double* position) override;
  HRESULT AddObservation(int32_t number, int32_t kind, std::span<const std::string_view> names,
                         int32_t flag, double first, double second) override;
  HRESULT PointPosition(int32_t number, double* first, double* second) override;

  // By number, in rising order.
  using NumberedItems = std::vector<std::pair<int32_t, com::ComPtr<IUnknown>>>;
  const NumberedItems& Objects() const { return objects_; }
  ObservationRecords& Records() { return records_; }
  PointRecords& Points() { return points_; }

 private:
  // Whether `number` is above every number held: what it numbers goes into the records.
  bool Above(int32_t number) const;
  bool Taken(int32_t number) const;
  // Whether `object` went into the records.
  bool Recorded(int32_t number, IUnknown* object);
  // A view of point record `index`: the one made last, shown there when nobody else holds it (a
  // method asks for its points one after another), else a new one.
  com::ComPtr<IUnknown> PointViewOf(uint32_t index);

  // Numbers are mostly handed out in rising order, so the items mostly go on at the end.
  NumberedItems objects_;
  ObservationRecords records_;
  PointRecords points_{records_};          // after the records, whose names they give
  com::ComPtr<IUnknown> spare_;            // the point view made last
  IEnginePointLink* spareLink_ = nullptr;  // held through spare_
  int8_t spareKind_ = kGridPointKind;      // its EngineObjectKind
};

class AdjustmentDataContainer : public com::ComObject<IAdjustmentDataContainer> {
 public:
  HRESULT FinalConstruct() override;
  HRESULT AdjustmentConfiguration(IAdjustmentConfiguration** configuration) override;
  HRESULT Observations(IObservationCollection** observations) override;

  surveycore::AdjustmentConfiguration& Configuration() { return *configuration_.Get(); }
  ObservationCollection& Collection() { return *observations_.Get(); }

 private:
  com::ComPtr<surveycore::AdjustmentConfiguration> configuration_;
  com::ComPtr<ObservationCollection> observations_;
};

class ProvisionalEngine : public com::ComObject<IProvisionalEngine> {
 public:
  static constexpr GUID kClsid = kClsidProvisionalEngine;

  HRESULT FinalConstruct() override;
  HRESULT SetMode(int32_t mode) override;
  HRESULT Configuration(IEngineConfiguration** configuration) override;
  HRESULT DataContainer(IAdjustmentDataContainer** container) override;
  HRESULT Run(int32_t option) override;

 private:
  void Compute();

  int32_t mode_ = 0;
  com::ComPtr<EngineConfiguration> configuration_;
  com::ComPtr<AdjustmentDataContainer> container_;
};

}  // namespace surveycore
