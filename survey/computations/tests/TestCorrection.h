// Test support: a correction that answers what a test tells it and keeps the inputs it is given.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/Object.h"
#include "com/OutParam.h"
#include "com/Variant.h"
#include "survey/types/Correction.h"
#include "survey/types/ObservationCorrection.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey::testing {

// One output of a test correction: E_NOTIMPL unless told otherwise; it counts how often it is
// asked.
struct Output {
  HRESULT result = E_NOTIMPL;
  double value = 0.0;
  int reads = 0;

  HRESULT Give(double* out) {
    ++reads;
    if (SUCCEEDED(result)) *out = value;
    return result;
  }
};

// A correction that answers what it is told and keeps the inputs it is given.
class TestCorrection : public com::ComObject<ICorrection, IObservationCorrection> {
 public:
  explicit TestCorrection(int32_t type = survey::kMeteorologicalCorrection) : type(type) {}

  HRESULT Name(com::Bstr* name) override { return com::Out(name, com::Bstr("Test")); }
  HRESULT Description(com::Bstr* text) override {
    return com::Out(text, com::Bstr("A test correction"));
  }
  HRESULT Type(int32_t* out) override {
    if (FAILED(typeResult)) return typeResult;
    return com::Out(out, type);
  }

  HRESULT SetDate(const com::Variant& value) override {
    date = value;
    return S_OK;
  }
  HRESULT Date(com::Variant* value) override {
    if (FAILED(dateResult)) return dateResult;
    *value = date;
    return S_OK;
  }
  HRESULT SetFromCoordinate(ISurveyCoordinate* c) override {
    from = c;
    return S_OK;
  }
  HRESULT FromCoordinate(ISurveyCoordinate** c) override { return from.CopyTo(c); }
  HRESULT SetToCoordinate(ISurveyCoordinate* c) override {
    to = c;
    return S_OK;
  }
  HRESULT ToCoordinate(ISurveyCoordinate** c) override { return to.CopyTo(c); }
  HRESULT SlopeDistanceCorrection(double* c) override { return slope.Give(c); }
  HRESULT HorizontalDistanceCorrection(double* c) override { return horizontal.Give(c); }
  HRESULT HzAngleCorrection(double* c) override { return hz.Give(c); }
  HRESULT VAngleCorrection(double* c) override { return v.Give(c); }

  int32_t type;
  HRESULT typeResult = S_OK;
  com::Variant date;
  HRESULT dateResult = S_OK;
  com::ComPtr<ISurveyCoordinate> from, to;
  Output slope, horizontal, hz, v;
};

inline com::ComPtr<TestCorrection> NewCorrection(int32_t type) {
  com::ComPtr<TestCorrection> made;
  EXPECT_EQ(com::MakeObject(&made, type), S_OK);
  return made;
}

inline ICorrection* AsCorrection(const com::ComPtr<TestCorrection>& c) {
  return static_cast<ICorrection*>(c.Get());
}

}  // namespace survey::testing
