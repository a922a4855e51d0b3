// The two gets of ISurveyDataConverter both converters answer alike: the format object the
// converter made and the message log the host gave it. Each converter puts the log its own way.
// Their imports take the format's current operation-code handler from here as well.
#pragma once

#include "com/ComPtr.h"
#include "survey/types/SurveyDataConverter.h"
#include "survey/types/SurveyFormat.h"
#include "surveycore/MessageLog.h"
#include "surveycore/OperationCodeHandler.h"

namespace survey::converters {

// A converter lists it among its interfaces in place of ISurveyDataConverter.
class SurveyDataConverterBase : public ISurveyDataConverter {
 public:
  // E_UNEXPECTED for a null out; the out is cleared, then E_FAIL without a format object.
  HRESULT Format(ISurveyFormat** format) override;
  // E_INVALIDARG for a null out; the out is cleared, then E_FAIL without a log.
  HRESULT MessageLog(IMessageLog** log) override;

 protected:
  ~SurveyDataConverterBase() = default;

  // The format object's current operation-code handler; none when the format has no handlers or
  // no current one.
  com::ComPtr<IOperationCodeHandler> CurrentHandler() const;

  com::ComPtr<ISurveyFormat> format_;
  com::ComPtr<IMessageLog> log_;
};

}  // namespace survey::converters
