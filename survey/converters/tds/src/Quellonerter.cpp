#include "Quellonerter.h"

#include "TDSRawFormat.h"
#include "com/OutParam.h"
#include "surveycore/MessageLog.h"

namespace survey::tds {
namespace {

// A get of a held object: E_POINTER without an out, E_FAIL while none is held.
template <class I>
HRESULT HeldSetting(const com::ComPtr<I>& held, I** out) {
  if (HRESULT hr = com::CheckOut(out); FAILED(hr)) return hr;
  if (!held) return E_FAIL;
  return com::Out(out, held);
}

}  // namespace

HRESULT Quellonerter::FinalConstruct() {
  com::ComPtr<TDSRawFormat> format;
  if (FAILED(com::MakeObject(&format)) || !format) return E_FAIL;
  format_ = format.As<ISurveyFormat>();
  return S_OK;
}

HRESULT Quellonerter::Format(ISurveyFormat** format) {
  if (!format) return E_UNEXPECTED;
  *format = nullptr;
  if (!format_) return E_FAIL;
  return com::Out(format, format_);
}

HRESULT Quellonerter::MessageLog(IMessageLog** log) {
  if (!log) return E_INVALIDARG;
  *log = nullptr;
  if (!log_) return E_FAIL;
  return com::Out(log, log_);
}

HRESULT Quellonerter::SetMessageLog(IMessageLog* log) {
  log_ = log;
  return S_OK;
}

HRESULT Quellonerter::SetSourceSpatialReference(ISpatialReference* reference) {
  if (!reference) return E_INVALIDARG;
  settingsReference_ = reference;
  return S_OK;
}

HRESULT Quellonerter::SourceSpatialReference(ISpatialReference** reference) {
  return HeldSetting(settingsReference_, reference);
}

HRESULT Quellonerter::SetTransformation(IUnknown* transformation) {
  if (!transformation) return E_INVALIDARG;
  settingsObject_ = transformation;
  return S_OK;
}

HRESULT Quellonerter::Transformation(IUnknown** transformation) {
  return HeldSetting(settingsObject_, transformation);
}

HRESULT Quellonerter::PrefixSeparator(com::Bstr* separator) {
  if (!separator) return E_INVALIDARG;
  *separator = settingsText_;
  return S_OK;
}

HRESULT Quellonerter::SetPrefixSeparator(const com::Bstr& separator) {
  settingsText_ = separator;
  return S_OK;
}

HRESULT Quellonerter::DefaultStdDevCoordinate(IStdDevSurveyCoordinate** coordinate) {
  if (!coordinate || !settingsCoordinate_) return E_FAIL;
  return settingsCoordinate_->QueryInterface(IStdDevSurveyCoordinate::kIid,
                                             reinterpret_cast<void**>(coordinate));
}

HRESULT Quellonerter::SetDefaultStdDevCoordinate(IStdDevSurveyCoordinate* coordinate) {
  if (!coordinate) return E_POINTER;
  settingsCoordinate_ = coordinate;
  return S_OK;
}

void Quellonerter::ResetImportState() {
  TdsImportState fresh;
  fresh.container = state_.container;
  fresh.log = log_;
  state_ = std::move(fresh);
  originReference_.Reset();
}

void Quellonerter::Log(const std::string& text, int32_t level) const {
  if (log_) log_->AddMessage(text, level);
}

}  // namespace survey::tds
