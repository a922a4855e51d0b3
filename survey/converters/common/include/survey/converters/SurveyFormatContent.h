// What a converter's format object holds and how its format interfaces answer: the templates
// with the default of each direction, the operation-code handlers of the server's category with
// the current one, and the survey definition that answers what the format object does not.
// SurveyFormatObject (SurveyFormatObject.h) puts it behind the interfaces.
#pragma once

#include <vector>

#include "com/ComPtr.h"
#include "com/Guid.h"
#include "com/Variant.h"
#include "survey/types/SurveyFormat.h"
#include "surveycore/FormatOrigin.h"
#include "surveycore/OperationCodeHandler.h"

namespace survey::converters {

class SurveyFormatContent {
 public:
  // A template is added or made a default only when it answers `templateInterface`; GUID_NULL
  // takes any template.
  explicit SurveyFormatContent(REFIID templateInterface) : templateInterface_(templateInterface) {}

  // A built-in template, appended before the host adds its own.
  void AppendTemplate(const com::ComPtr<ISurveyFormatTemplate>& item);
  // The handlers of every class of `handlerCategory` that can be made, and the survey definition;
  // E_FAIL when the survey definition cannot be made or the handlers cannot be held.
  HRESULT Construct(REFGUID handlerCategory);
  // What the format object does not answer, the survey definition answers.
  HRESULT ForwardQuery(REFIID iid, void** ppv);

  // ISurveyFormat
  HRESULT FormatReserved1(VARIANT_BOOL* value);
  HRESULT FormatReserved2(int32_t* value);
  HRESULT FormatReserved3();

  // ISurveyFormatTemplates
  HRESULT TemplateCount(int32_t* count);
  HRESULT Item(int32_t index, ISurveyFormatTemplate** item);
  HRESULT DefaultTemplate(int32_t direction, ISurveyFormatTemplate** item);
  HRESULT TemplatesReserved1(int32_t direction, VARIANT_BOOL* value);
  HRESULT TemplatesReserved2(int32_t index, VARIANT_BOOL* value);
  HRESULT TemplatesReserved3(int32_t direction, int32_t* value);
  HRESULT Add(ISurveyFormatTemplate* item);
  HRESULT TemplatesReserved4();
  HRESULT SetDefaultTemplate(int32_t index);
  HRESULT TemplatesReserved5();

  // ISurveyFormatOperationCodes
  HRESULT Item(int32_t index, IOperationCodeHandler** handler);
  HRESULT CurrentHandler(IOperationCodeHandler** handler);
  HRESULT SetCurrentHandler(int32_t index);
  HRESULT HandlerCount(int32_t* count);

 private:
  bool AnswersTemplateInterface(ISurveyFormatTemplate* item) const;

  IID templateInterface_;
  std::vector<com::ComPtr<ISurveyFormatTemplate>> templates_;
  com::ComPtr<ISurveyFormatTemplate> defaultImport_, defaultExport_;
  std::vector<com::ComPtr<IOperationCodeHandler>> handlers_;
  com::ComPtr<IOperationCodeHandler> currentHandler_;
  com::ComPtr<IFormatOrigin> surveyDef_;
};

}  // namespace survey::converters
