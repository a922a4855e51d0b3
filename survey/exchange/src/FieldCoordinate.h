// CFieldCoordinate: a survey coordinate (ISurveyCoordinate with IStdDevSurveyCoordinate) whose
// values are fields of its record, as the coordinate and the TL point data objects present them.
//
// `Derived` gives the own field of each value (`kFields`), how a field access answers
// (`FieldResult`: the coordinate maps failures to E_UNEXPECTED, the TL point passes them
// through) and what a null out pointer of the M0 get gives (`kNullM0`). The standard deviations
// are derived by a quality object, Calcora's CSurveyCoordinate, so that both objects and the
// survey data model share one arithmetic: position = M0 * sqrt(Qxx + Qyy), height =
// M0 * sqrt(Qzz).
#pragma once

#include <cstdint>

#include "DataObjectBase.h"
#include "survey/common/CopyValues.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {

// The own field of each value of a coordinate.
struct CoordinateFields {
  int32_t m0, easting, northing, height, qxx, qxy, qxz, qyy, qyz, qzz, date;
};

// The quality object of a coordinate, made on first need and then kept: Calcora's
// CSurveyCoordinate asked for IStdDevSurveyCoordinate. A failed creation is returned and tried
// again at the next call.
HRESULT GetQualityObject(com::ComPtr<IStdDevSurveyCoordinate>& kept,
                         com::ComPtr<IStdDevSurveyCoordinate>* quality);

// The standard deviation get `get` of `self` (M0 and cofactors copied into the quality object,
// which derives the value) and the put `put` (the value given to the quality object, its M0 and
// cofactors copied back into `self`). Every failure is returned as it came.
HRESULT GetStdDev(IStdDevSurveyCoordinate* self, com::ComPtr<IStdDevSurveyCoordinate>& kept,
                  HRESULT (IStdDevSurveyCoordinate::*get)(com::Variant*), com::Variant* sigma);
HRESULT PutStdDev(IStdDevSurveyCoordinate* self, com::ComPtr<IStdDevSurveyCoordinate>& kept,
                  HRESULT (IStdDevSurveyCoordinate::*put)(const com::Variant&),
                  const com::Variant& sigma);

template <class Derived, class... OwnInterfaces>
class CFieldCoordinate : public CDataObjectBase<OwnInterfaces...> {
 public:
  // IStdDevSurveyCoordinate
  HRESULT SetStdDevPosition(const com::Variant& sigma) override {
    return PutStdDev(this, quality_, &IStdDevSurveyCoordinate::SetStdDevPosition, sigma);
  }
  HRESULT StdDevPosition(com::Variant* sigma) override {
    return GetStdDev(this, quality_, &IStdDevSurveyCoordinate::StdDevPosition, sigma);
  }
  HRESULT SetStdDevHeight(const com::Variant& sigma) override {
    return PutStdDev(this, quality_, &IStdDevSurveyCoordinate::SetStdDevHeight, sigma);
  }
  HRESULT StdDevHeight(com::Variant* sigma) override {
    return GetStdDev(this, quality_, &IStdDevSurveyCoordinate::StdDevHeight, sigma);
  }
  HRESULT SetM0(const com::Variant& v) override { return Put(Derived::kFields.m0, v); }
  HRESULT M0(com::Variant* v) override {
    if (!v) return Derived::kNullM0;
    HRESULT hr = Get(Derived::kFields.m0, v);
    return FAILED(hr) ? hr : S_OK;
  }
  HRESULT SetQxx(const com::Variant& v) override { return Put(Derived::kFields.qxx, v); }
  HRESULT Qxx(com::Variant* v) override { return Get(Derived::kFields.qxx, v); }
  HRESULT SetQxy(const com::Variant& v) override { return Put(Derived::kFields.qxy, v); }
  HRESULT Qxy(com::Variant* v) override { return Get(Derived::kFields.qxy, v); }
  HRESULT SetQxz(const com::Variant& v) override { return Put(Derived::kFields.qxz, v); }
  HRESULT Qxz(com::Variant* v) override { return Get(Derived::kFields.qxz, v); }
  HRESULT SetQyy(const com::Variant& v) override { return Put(Derived::kFields.qyy, v); }
  HRESULT Qyy(com::Variant* v) override { return Get(Derived::kFields.qyy, v); }
  HRESULT SetQyz(const com::Variant& v) override { return Put(Derived::kFields.qyz, v); }
  HRESULT Qyz(com::Variant* v) override { return Get(Derived::kFields.qyz, v); }
  HRESULT SetQzz(const com::Variant& v) override { return Put(Derived::kFields.qzz, v); }
  HRESULT Qzz(com::Variant* v) override { return Get(Derived::kFields.qzz, v); }
  // M0 and the cofactors through this object's own puts; a failing step ends the copy.
  HRESULT CopyStdDevFrom(IStdDevSurveyCoordinate* other) override {
    if (!other) return E_INVALIDARG;
    using I = IStdDevSurveyCoordinate;
    HRESULT hr = CopyValues<I>(other, this, std::pair{&I::M0, &I::SetM0},
                               std::pair{&I::Qxx, &I::SetQxx}, std::pair{&I::Qxy, &I::SetQxy},
                               std::pair{&I::Qxz, &I::SetQxz}, std::pair{&I::Qyy, &I::SetQyy},
                               std::pair{&I::Qyz, &I::SetQyz}, std::pair{&I::Qzz, &I::SetQzz});
    return FAILED(hr) ? Derived::FieldResult(hr) : S_OK;
  }

  // ISurveyCoordinate, the values of the record
  HRESULT SetDate(const com::Variant& v) override { return Put(Derived::kFields.date, v); }
  HRESULT Date(com::Variant* v) override { return Get(Derived::kFields.date, v); }
  HRESULT SetEasting(const com::Variant& v) override { return Put(Derived::kFields.easting, v); }
  HRESULT Easting(com::Variant* v) override { return Get(Derived::kFields.easting, v); }
  HRESULT SetNorthing(const com::Variant& v) override { return Put(Derived::kFields.northing, v); }
  HRESULT Northing(com::Variant* v) override { return Get(Derived::kFields.northing, v); }
  HRESULT SetHeight(const com::Variant& v) override { return Put(Derived::kFields.height, v); }
  HRESULT Height(com::Variant* v) override { return Get(Derived::kFields.height, v); }

 private:
  HRESULT Put(int32_t field, const com::Variant& value) {
    return Derived::FieldResult(this->PutFieldValue(field, value));
  }
  HRESULT Get(int32_t field, com::Variant* value) {
    return Derived::FieldResult(this->GetFieldValue(field, value));
  }

  com::ComPtr<IStdDevSurveyCoordinate> quality_;
};

}  // namespace survey
