// The name of a survey point, as the survey data objects carry it.
#pragma once

#include "com/Bstr.h"
#include "com/Unknown.h"

struct ISurveyPointInfo : IUnknown {
  COM_INTERFACE_ID("{8CF09FC9-F09F-11D5-9255-00508B48AE82}");
  // A null out pointer gives E_FAIL (not E_POINTER); a point without a name gives a null text.
  virtual HRESULT PointName(com::Bstr* name) = 0;
};

struct ISurveyPointInfoEdit : ISurveyPointInfo {
  COM_INTERFACE_ID("{8CF09FCA-F09F-11D5-9255-00508B48AE82}");
  COM_INTERFACE_BASE(ISurveyPointInfo);
  virtual HRESULT SetPointName(const com::Bstr& name) = 0;
};
