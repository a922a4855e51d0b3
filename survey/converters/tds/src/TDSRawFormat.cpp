#include "TDSRawFormat.h"

#include "TDSRawTemplate.h"
#include "com/ClassRegistry.h"
#include "com/OutParam.h"
#include "survey/converters/ConverterCategory.h"
#include "surveycore/HostObjects.h"

namespace survey::tds {
namespace {

template <class T>
bool IsIndexOf(const std::vector<T>& items, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < items.size();
}

}  // namespace

HRESULT TDSRawFormat::FinalConstruct() {
  com::ComPtr<TDSRawTemplate> builtIn;
  if (FAILED(com::MakeObject(&builtIn))) return E_FAIL;
  builtIn->SetName("Default");
  builtIn->SetDescription("The default template for TDS raw converter");
  builtIn->SetKind(kImportTemplate);
  templates_.push_back(builtIn.As<ISurveyFormatTemplate>());
  handlers_ = converters::CreateCategoryObjects<IOperationCodeHandler>(kTdsRawFormatCategory);
  if (FAILED(com::CreateObject(surveycore::SurveyDef::kClsid, &surveyDef_))) return E_FAIL;
  return S_OK;
}

HRESULT TDSRawFormat::QueryFallback(REFIID iid, void** ppv) {
  if (!surveyDef_) return ComObject::QueryFallback(iid, ppv);
  return surveyDef_->QueryInterface(iid, ppv);
}

HRESULT TDSRawFormat::Reserved1(VARIANT_BOOL* value) {
  if (!value) return E_INVALIDARG;
  *value = VARIANT_FALSE;
  return S_OK;
}

HRESULT TDSRawFormat::Reserved2(const com::Variant&, int32_t* value) {
  return com::Out(value, 0);
}

HRESULT TDSRawFormat::Reserved3(const com::Variant&, const com::Variant&, const com::Variant&) {
  return E_INVALIDARG;
}

HRESULT TDSRawFormat::Count(int32_t* count) {
  return TemplateCount(count);
}

HRESULT TDSRawFormat::Item(int32_t index, ISurveyFormatTemplate** item) {
  if (HRESULT hr = com::CheckOut(item); FAILED(hr)) return hr;
  if (!IsIndexOf(templates_, index)) return E_INVALIDARG;
  return com::Out(item, templates_[index]);
}

HRESULT TDSRawFormat::DefaultTemplate(int32_t direction, ISurveyFormatTemplate** item) {
  if (HRESULT hr = com::CheckOut(item); FAILED(hr)) return hr;
  if (direction != kImportDirection && direction != kExportDirection) return E_FAIL;
  const int32_t kind = direction == kImportDirection ? kImportTemplate : kExportTemplate;
  com::ComPtr<ISurveyFormatTemplate>& chosen =
      direction == kImportDirection ? defaultImport_ : defaultExport_;
  for (size_t i = 0; !chosen && i < templates_.size(); ++i) {
    int32_t itsKind = -1;
    if (SUCCEEDED(templates_[i]->Kind(&itsKind)) && itsKind == kind) chosen = templates_[i];
  }
  if (!chosen) return E_FAIL;
  return com::Out(item, chosen);
}

HRESULT TDSRawFormat::Reserved1(int32_t direction, VARIANT_BOOL* value) {
  if (direction < 0 || direction > 2) return E_INVALIDARG;
  return com::Out(value, VARIANT_FALSE);
}

HRESULT TDSRawFormat::Reserved2(int32_t index, VARIANT_BOOL* value) {
  if (!IsIndexOf(templates_, index)) return E_INVALIDARG;
  return com::Out(value, VARIANT_FALSE);
}

HRESULT TDSRawFormat::Reserved3(int32_t direction, int32_t* value) {
  if (direction < 0 || direction > 2) return E_INVALIDARG;
  if (HRESULT hr = com::Out(value, 0); FAILED(hr)) return hr;
  return E_FAIL;
}

HRESULT TDSRawFormat::Add(ISurveyFormatTemplate* item) {
  if (!item) return E_POINTER;
  com::ComPtr<ITDSRawTemplate> tds;
  if (FAILED(com::QueryTo(item, &tds))) return E_INVALIDARG;
  templates_.emplace_back(item);
  return S_OK;
}

HRESULT TDSRawFormat::Reserved4(const com::Variant&, const com::Variant&) {
  return E_FAIL;
}

HRESULT TDSRawFormat::SetDefaultTemplate(int32_t index) {
  if (!IsIndexOf(templates_, index)) return E_INVALIDARG;
  const com::ComPtr<ISurveyFormatTemplate>& item = templates_[index];
  com::ComPtr<ITDSRawTemplate> tds;
  if (FAILED(item.As(&tds))) return E_INVALIDARG;
  int32_t kind = -1;
  item->Kind(&kind);
  (kind == kImportTemplate ? defaultImport_ : defaultExport_) = item;
  return S_OK;
}

HRESULT TDSRawFormat::Reserved5() {
  return S_OK;
}

HRESULT TDSRawFormat::TemplateCount(int32_t* count) {
  return com::Out(count, static_cast<int32_t>(templates_.size()));
}

HRESULT TDSRawFormat::HandlerCount(int32_t* count) {
  return CountOfHandlers(count);
}

HRESULT TDSRawFormat::Item(int32_t index, IOperationCodeHandler** handler) {
  if (!handler) return E_INVALIDARG;
  *handler = nullptr;
  if (!IsIndexOf(handlers_, index)) return E_INVALIDARG;
  return com::Out(handler, handlers_[index]);
}

HRESULT TDSRawFormat::CurrentHandler(IOperationCodeHandler** handler) {
  if (!handler) return E_INVALIDARG;
  *handler = nullptr;
  if (!currentHandler_) {
    if (handlers_.empty()) return E_FAIL;
    currentHandler_ = handlers_.front();
  }
  return com::Out(handler, currentHandler_);
}

HRESULT TDSRawFormat::SetCurrentHandler(int32_t index) {
  if (!IsIndexOf(handlers_, index)) return E_INVALIDARG;
  currentHandler_ = handlers_[index];
  return S_OK;
}

HRESULT TDSRawFormat::CountOfHandlers(int32_t* count) {
  if (!count) return E_INVALIDARG;
  *count = static_cast<int32_t>(handlers_.size());
  return S_OK;
}

}  // namespace survey::tds
