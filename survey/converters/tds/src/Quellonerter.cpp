/*
 * Builds the converter's format object, keeps the log, and clears what the last import left
 * behind.
 */
#include "survey/tds/Quellonerter.h"

#include "TDSRawFormat.h"
#include "surveycore/MessageLog.h"

namespace survey::tds {

HRESULT Quellonerter::FinalConstruct() {
  com::ComPtr<TDSRawFormat> format;
  if (FAILED(com::MakeObject(&format)) || !format) return E_FAIL;
  format_ = format.As<ISurveyFormat>();
  return S_OK;
}

HRESULT Quellonerter::SetMessageLog(IMessageLog* log) {
  log_ = log;
  return S_OK;
}

void Quellonerter::ResetImportState() {
  TdsImportState fresh;
  // The container is carried over so that Import can empty and reuse it.
  fresh.container = state_.container;
  fresh.log = log_;
  // The move below assigns the point set before the others, so the children are released here
  // first.
  state_.ReleaseSets();
  state_ = std::move(fresh);
  originReference_.Reset();
  bookLines_.Clear();
}

void Quellonerter::Log(const std::string& text, int32_t level) const {
  if (log_) log_->AddMessage(text, level);
}

}  // namespace survey::tds
