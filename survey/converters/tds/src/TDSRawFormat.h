// TDSRawFormat: the format object every converter builds for itself. It holds the templates (the
// built-in "Default" import template first), the default template of each direction and the
// operation-code handlers; every other interface request goes to a survey definition, which
// gives the format's origin (IFormatOrigin).
#pragma once

#include "survey/common/SupportErrorInfo.h"
#include "survey/converters/SurveyFormatObject.h"
#include "survey/tds/QuellonInterfaces.h"

namespace survey::tds {

// A template is added or made a default only when it is a TDS raw template.
class TDSRawFormat
    : public converters::SurveyFormatObject<CSupportErrorInfoFor<ITDSRawFormat>, ITDSRawFormat> {
 public:
  static constexpr GUID kClsid = kClsidTDSRawFormat;

  TDSRawFormat() : SurveyFormatObject(ITDSRawTemplate::kIid) {}

  // The "Default" template, the handlers and the survey definition; E_FAIL when the template or
  // the survey definition cannot be made.
  HRESULT FinalConstruct() override;
};

}  // namespace survey::tds
