// The survey core's query filter (a where clause and a survey) and join filter (a query
// filter, the kind of the related objects and their role). They only hold what they are told;
// the survey class reads them.
#pragma once

#include "com/Object.h"
#include "com/OutParam.h"
#include "surveycore/SurveyClasses.h"
#include "surveycore/SurveyDatasetInterfaces.h"

namespace surveycore {

class SurveyQueryFilter : public com::ComObject<ISurveyQueryFilter> {
 public:
  static constexpr GUID kClsid = kClsidSurveyQueryFilter;

  HRESULT Define(const com::Bstr& whereClause, int32_t surveyID) override {
    where_ = com::Bstr(whereClause.str());
    survey_ = surveyID;
    return S_OK;
  }
  HRESULT WhereClause(com::Bstr* whereClause) override { return com::Out(whereClause, where_); }
  HRESULT SurveyID(int32_t* id) override { return com::Out(id, survey_); }

 private:
  com::Bstr where_{""};
  int32_t survey_ = -1;
};

class SurveyJoinFilter : public com::ComObject<ISurveyJoinFilter> {
 public:
  static constexpr GUID kClsid = kClsidSurveyJoinFilter;

  HRESULT Define(ISurveyQueryFilter* filter, int32_t relatedKind, int32_t role) override {
    if (!filter) return E_INVALIDARG;
    filter_ = filter;
    relatedKind_ = relatedKind;
    role_ = role;
    return S_OK;
  }
  HRESULT QueryFilter(ISurveyQueryFilter** filter) override {
    if (HRESULT hr = com::CheckOut(filter); FAILED(hr)) return hr;
    return filter_ ? filter_.CopyTo(filter) : E_FAIL;
  }
  HRESULT RelatedKind(int32_t* kind) override { return com::Out(kind, relatedKind_); }
  HRESULT Role(int32_t* role) override { return com::Out(role, role_); }

 private:
  com::ComPtr<ISurveyQueryFilter> filter_;
  int32_t relatedKind_ = 0;
  int32_t role_ = 0;
};

}  // namespace surveycore
