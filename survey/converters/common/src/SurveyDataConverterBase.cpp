/*
 * Hands out the converter's format and message log through COM out-parameters, and finds the
 * format's current operation code handler. Both getters clear the out-parameter before they can
 * answer E_FAIL for a missing object.
 */
#include "survey/converters/SurveyDataConverterBase.h"

#include "com/OutParam.h"

namespace survey::converters {

HRESULT SurveyDataConverterBase::Format(ISurveyFormat** format) {
  if (!format) return E_UNEXPECTED;
  *format = nullptr;
  if (!format_) return E_FAIL;
  return com::Out(format, format_);
}

HRESULT SurveyDataConverterBase::MessageLog(IMessageLog** log) {
  if (!log) return E_INVALIDARG;
  *log = nullptr;
  if (!log_) return E_FAIL;
  return com::Out(log, log_);
}

// Null without a format, or when the format lacks the operation code interface or its call fails.
com::ComPtr<IOperationCodeHandler> SurveyDataConverterBase::CurrentHandler() const {
  com::ComPtr<ISurveyFormatOperationCodes> codes;
  com::ComPtr<IOperationCodeHandler> handler;
  if (format_ && SUCCEEDED(format_.As(&codes)) &&
      FAILED(codes->CurrentHandler(handler.ReleaseAndGetAddressOf())))
    handler.Reset();
  return handler;
}

}  // namespace survey::converters
