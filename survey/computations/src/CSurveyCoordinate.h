// CSurveyCoordinate: the coordinate of one survey point with its accuracy, name, units and
// attached result object ("ovraSurveyExt.SurveyCoord.1").
//
// Values are kept exactly as put; the standard deviations are derived, never stored:
//   position = M0 * sqrt(Qxx + Qyy), height = M0 * sqrt(Qzz),
// and their puts write the cofactors back as Qxx = Qyy = sigma^2 * M0 / 2 and Qzz = sigma^2,
// so a put followed by a get gives the value back only when M0 is 1. The data objects of the data
// exchange rely on this same arithmetic.
#pragma once

#include <initializer_list>

#include "SurveyClassScript.h"
#include "SurveyDataConventions.h"
#include "com/ComPtr.h"
#include "com/ErrorInfo.h"
#include "com/Object.h"
#include "com/ObjectPool.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/types/SurveyCoordinateUnitDef.h"
#include "survey/types/SurveyPointInfo.h"
#include "survey/types/SurveyResults.h"
#include "surveycore/ScalarReferenceInterfaces.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {

class CSurveyCoordinate : public com::ComObject<ISurveyPointInfoEdit, ISurveyCoordinate,
                                                ISurveyResults, ISurveyCoordinateUnitDef,
                                                ISurveyCoordinateUnitDefEdit, ISupportErrorInfo>,
                          public com::PooledObject {
 public:
  using StdDevPut = HRESULT (IStdDevSurveyCoordinate::*)(const com::Variant&);

  static constexpr GUID kClsid = CLSID_SurveyCoordinate;
  static constexpr const char* kProgId = "ovraSurveyExt.SurveyCoord.1";
  static constexpr const char* kVersionIndependentProgId = "ovraSurveyExt.SurveyCoord";
  static constexpr const char* kRegistryScript =
      kSurveyClassScript<"SurveyCoord", CLSID_SurveyCoordinate>.data();

  // ISurveyPointInfoEdit
  HRESULT PointName(com::Bstr* name) override;
  HRESULT SetPointName(const com::Bstr& name) override;

  // IStdDevSurveyCoordinate
  HRESULT SetStdDevPosition(const com::Variant& sigma) override;
  HRESULT StdDevPosition(com::Variant* sigma) override;
  HRESULT SetStdDevHeight(const com::Variant& sigma) override;
  HRESULT StdDevHeight(com::Variant* sigma) override;
  HRESULT SetM0(const com::Variant& value) override { return stdDev_.Put(kM0, value); }
  HRESULT M0(com::Variant* value) override { return stdDev_.Get(kM0, value); }
  HRESULT SetQxx(const com::Variant& value) override { return stdDev_.Put(kQxx, value); }
  HRESULT Qxx(com::Variant* value) override { return stdDev_.Get(kQxx, value); }
  HRESULT SetQxy(const com::Variant& value) override { return stdDev_.Put(kQxy, value); }
  HRESULT Qxy(com::Variant* value) override { return stdDev_.Get(kQxy, value); }
  HRESULT SetQxz(const com::Variant& value) override { return stdDev_.Put(kQxz, value); }
  HRESULT Qxz(com::Variant* value) override { return stdDev_.Get(kQxz, value); }
  HRESULT SetQyy(const com::Variant& value) override { return stdDev_.Put(kQyy, value); }
  HRESULT Qyy(com::Variant* value) override { return stdDev_.Get(kQyy, value); }
  HRESULT SetQyz(const com::Variant& value) override { return stdDev_.Put(kQyz, value); }
  HRESULT Qyz(com::Variant* value) override { return stdDev_.Get(kQyz, value); }
  HRESULT SetQzz(const com::Variant& value) override { return stdDev_.Put(kQzz, value); }
  HRESULT Qzz(com::Variant* value) override { return stdDev_.Get(kQzz, value); }
  HRESULT CopyStdDevFrom(IStdDevSurveyCoordinate* other) override;

  // ISurveyCoordinate
  HRESULT GetObjectIDs(int32_t* objectID, int32_t* classID) override;
  HRESULT SpatialReference(ISpatialReference** reference) override;
  HRESULT SetDate(const com::Variant& value) override { return date_.Put(value); }
  HRESULT Date(com::Variant* value) override { return date_.Get(value); }
  HRESULT SetEasting(const com::Variant& value) override { return easting_.Put(value); }
  HRESULT Easting(com::Variant* value) override { return easting_.Get(value); }
  HRESULT SetNorthing(const com::Variant& value) override { return northing_.Put(value); }
  HRESULT Northing(com::Variant* value) override { return northing_.Get(value); }
  HRESULT SetHeight(const com::Variant& value) override { return height_.Put(value); }
  HRESULT Height(com::Variant* value) override { return height_.Get(value); }
  HRESULT CopyFrom(ISurveyCoordinate* other) override;

  // ISurveyResults
  HRESULT SetResults(IUnknown* results) override;
  HRESULT Results(IUnknown** results) override;

  // ISurveyCoordinateUnitDef, ISurveyCoordinateUnitDefEdit
  HRESULT PositionUnit(IScalarReference** unit) override;
  HRESULT HeightUnit(IScalarReference** unit) override;
  HRESULT SetPositionUnit(IScalarReference* unit) override;
  HRESULT SetHeightUnit(IScalarReference* unit) override;
  HRESULT SetSpatialReference(ISpatialReference* reference) override;

  // ISupportErrorInfo: the survey data classes report bare HRESULTs.
  HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }

 private:
  // Empties the given values through their puts.
  void Empty(std::initializer_list<StdDevPut> puts);
  // M0, made 1.0 first when it is undefined or 0.
  double DefinedM0();

  com::Bstr pointName_;
  com::ComPtr<ISpatialReference> spatialReference_;
  PlainSlot date_, easting_, northing_, height_;
  // Most coordinates of an import never get an accuracy: the slots take no room until one does.
  enum StdDevValue : size_t { kM0, kQxx, kQxy, kQxz, kQyy, kQyz, kQzz, kStdDevValues };
  LazyPlainValues<kStdDevValues> stdDev_;
  com::ComPtr<IUnknown> results_;
  com::ComPtr<IScalarReference> positionUnit_, heightUnit_;
};

}  // namespace survey
