/*
 * Holds a survey format's templates and operation code handlers as two lists addressed by index,
 * with a default template for each direction and one current handler. Construct collects the
 * handlers and creates the survey definition object, to which ForwardQuery passes interface
 * requests. Templates arrive through AppendTemplate or Add. A default or current entry that was
 * not set is picked from its list at the first request and then kept.
 */
#include "survey/converters/SurveyFormatContent.h"

#include <exception>

#include "com/ClassRegistry.h"
#include "com/OutParam.h"
#include "survey/converters/ConverterCategory.h"
#include "surveycore/HostObjects.h"

namespace survey::converters {
namespace {

// Valid indexes run from 0 to size - 1, so an empty list refuses every index.
template <class T>
bool IsIndexOfFormatList(const std::vector<T>& items, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < items.size();
}

// The kinds (directions) the fixed answers of the reserved slots know.
bool IsKnownTemplateKind(int32_t kind) {
  return kind >= 0 && kind <= 2;
}

}  // namespace

// Skips the checks that Add makes. The item must not be null, since DefaultTemplate calls Kind on
// the entries directly.
void SurveyFormatContent::AppendTemplate(const com::ComPtr<ISurveyFormatTemplate>& item) {
  templates_.push_back(item);
}

// An exception is turned into E_FAIL here rather than passed to the caller. If only the survey
// definition fails, the handlers already collected stay in the list.
HRESULT SurveyFormatContent::Construct(REFGUID handlerCategory) {
  try {
    handlers_ = CreateCategoryObjects<IOperationCodeHandler>(handlerCategory);
  } catch (const std::exception&) {
    return E_FAIL;  // out of memory while collecting the handlers
  }
  if (FAILED(com::CreateObject(surveycore::SurveyDef::kClsid, &surveyDef_))) return E_FAIL;
  return S_OK;
}

HRESULT SurveyFormatContent::ForwardQuery(REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (!surveyDef_) return E_NOINTERFACE;
  return surveyDef_->QueryInterface(iid, ppv);
}

HRESULT SurveyFormatContent::FormatReserved1(VARIANT_BOOL* value) {
  if (!value) return E_INVALIDARG;
  *value = VARIANT_FALSE;
  return S_OK;
}

HRESULT SurveyFormatContent::FormatReserved2(int32_t* value) {
  return com::Out(value, 0);
}

HRESULT SurveyFormatContent::FormatReserved3() {
  return E_INVALIDARG;
}

HRESULT SurveyFormatContent::TemplateCount(int32_t* count) {
  return com::Out(count, static_cast<int32_t>(templates_.size()));
}

HRESULT SurveyFormatContent::Item(int32_t index, ISurveyFormatTemplate** item) {
  if (HRESULT hr = com::CheckOut(item); FAILED(hr)) return hr;
  if (!IsIndexOfFormatList(templates_, index)) return E_INVALIDARG;
  return com::Out(item, templates_[index]);
}

// The first template in list order whose kind fits the direction becomes the default and is
// remembered, so templates added later do not displace it. A search that finds nothing is not
// remembered: after a suitable Add, the next call can succeed.
HRESULT SurveyFormatContent::DefaultTemplate(int32_t direction, ISurveyFormatTemplate** item) {
  if (HRESULT hr = com::CheckOut(item); FAILED(hr)) return hr;
  if (direction != kImportDirection && direction != kExportDirection) return E_FAIL;
  const int32_t kind = direction == kImportDirection ? kImportTemplate : kExportTemplate;
  // A reference to the member, so the assignment in the loop is what stores the default. The
  // loop's test of it skips the search when a default is known and ends it at the first match.
  com::ComPtr<ISurveyFormatTemplate>& chosen =
      direction == kImportDirection ? defaultImport_ : defaultExport_;
  for (size_t i = 0; !chosen && i < templates_.size(); ++i) {
    int32_t itsKind = -1;
    if (SUCCEEDED(templates_[i]->Kind(&itsKind)) && itsKind == kind) chosen = templates_[i];
  }
  if (!chosen) return E_FAIL;
  return com::Out(item, chosen);
}

HRESULT SurveyFormatContent::TemplatesReserved1(int32_t direction, VARIANT_BOOL* value) {
  if (!IsKnownTemplateKind(direction)) return E_INVALIDARG;
  return com::Out(value, VARIANT_FALSE);
}

HRESULT SurveyFormatContent::TemplatesReserved2(int32_t index, VARIANT_BOOL* value) {
  if (!IsIndexOfFormatList(templates_, index)) return E_INVALIDARG;
  return com::Out(value, VARIANT_FALSE);
}

HRESULT SurveyFormatContent::TemplatesReserved3(int32_t direction, int32_t* value) {
  if (!IsKnownTemplateKind(direction)) return E_INVALIDARG;
  // The value is set to 0 before the fixed E_FAIL, so a caller that reads it anyway finds it
  // defined.
  if (HRESULT hr = com::Out(value, 0); FAILED(hr)) return hr;
  return E_FAIL;
}

// Duplicates are not looked for: a template added twice takes two indexes and counts twice.
HRESULT SurveyFormatContent::Add(ISurveyFormatTemplate* item) {
  if (!item) return E_POINTER;
  if (!AnswersTemplateInterface(item)) return E_INVALIDARG;
  templates_.emplace_back(item);
  return S_OK;
}

HRESULT SurveyFormatContent::TemplatesReserved4() {
  return E_FAIL;
}

// The caller gives no direction: the template's own kind decides which default it replaces,
// including one that DefaultTemplate picked earlier.
HRESULT SurveyFormatContent::SetDefaultTemplate(int32_t index) {
  if (!IsIndexOfFormatList(templates_, index)) return E_INVALIDARG;
  const com::ComPtr<ISurveyFormatTemplate>& item = templates_[index];
  if (!AnswersTemplateInterface(item.Get())) return E_INVALIDARG;
  int32_t kind = -1;
  item->Kind(&kind);
  (kind == kImportTemplate ? defaultImport_ : defaultExport_) = item;
  return S_OK;
}

HRESULT SurveyFormatContent::TemplatesReserved5() {
  return S_OK;
}

// Told apart from the template list's Item by the type of the out-parameter alone.
HRESULT SurveyFormatContent::Item(int32_t index, IOperationCodeHandler** handler) {
  if (!handler) return E_INVALIDARG;
  *handler = nullptr;
  if (!IsIndexOfFormatList(handlers_, index)) return E_INVALIDARG;
  return com::Out(handler, handlers_[index]);
}

HRESULT SurveyFormatContent::CurrentHandler(IOperationCodeHandler** handler) {
  if (!handler) return E_INVALIDARG;
  *handler = nullptr;
  // Without an earlier SetCurrentHandler the first handler becomes current, and stays so until
  // another is set.
  if (!currentHandler_) {
    if (handlers_.empty()) return E_FAIL;
    currentHandler_ = handlers_.front();
  }
  return com::Out(handler, currentHandler_);
}

HRESULT SurveyFormatContent::SetCurrentHandler(int32_t index) {
  // A refused index leaves the current handler as it was.
  if (!IsIndexOfFormatList(handlers_, index)) return E_INVALIDARG;
  currentHandler_ = handlers_[index];
  return S_OK;
}

HRESULT SurveyFormatContent::HandlerCount(int32_t* count) {
  if (!count) return E_INVALIDARG;
  *count = static_cast<int32_t>(handlers_.size());
  return S_OK;
}

bool SurveyFormatContent::AnswersTemplateInterface(ISurveyFormatTemplate* item) const {
  // GUID_NULL means that no particular interface is demanded, so every template passes.
  if (templateInterface_ == GUID_NULL) return true;
  com::ComPtr<IUnknown> answer;
  // A query that succeeds but yields a null pointer counts as no answer.
  return SUCCEEDED(item->QueryInterface(templateInterface_, answer.ReleaseAndGetVoidAddress())) &&
         answer;
}

}  // namespace survey::converters
