// TDSRawFormat: the format object every converter builds for itself. It holds the templates (the
// built-in "Default" import template first), the default template of each direction and the
// operation-code handlers; every other interface request goes to a survey definition, which
// gives the format's origin (IFormatOrigin).
#pragma once

#include <vector>

#include "QuellonInterfaces.h"
#include "com/Object.h"
#include "survey/common/SupportErrorInfo.h"
#include "survey/types/FormatOrigin.h"
#include "survey/types/OperationCodeHandler.h"
#include "survey/types/SurveyFormat.h"

namespace survey::tds {

class TDSRawFormat
    : public com::ComObject<CSupportErrorInfoFor<ITDSRawFormat>, ISurveyFormat,
                            ISurveyFormatTemplates, ISurveyFormatOperationCodes, ITDSRawFormat> {
 public:
  static constexpr GUID kClsid = kClsidTDSRawFormat;

  // The "Default" template and the survey definition; E_FAIL when either cannot be made.
  HRESULT FinalConstruct() override;

  // ISurveyFormat
  HRESULT Reserved1(VARIANT_BOOL* value) override;
  HRESULT Reserved2(const com::Variant& argument, int32_t* value) override;
  HRESULT Reserved3(const com::Variant& first, const com::Variant& second,
                    const com::Variant& third) override;

  // ISurveyFormatTemplates
  HRESULT Count(int32_t* count) override;
  HRESULT Item(int32_t index, ISurveyFormatTemplate** item) override;
  HRESULT DefaultTemplate(int32_t direction, ISurveyFormatTemplate** item) override;
  HRESULT Reserved1(int32_t direction, VARIANT_BOOL* value) override;
  HRESULT Reserved2(int32_t index, VARIANT_BOOL* value) override;
  HRESULT Reserved3(int32_t direction, int32_t* value) override;
  HRESULT Add(ISurveyFormatTemplate* item) override;
  HRESULT Reserved4(const com::Variant& first, const com::Variant& second) override;
  HRESULT SetDefaultTemplate(int32_t index) override;
  HRESULT Reserved5() override;
  HRESULT TemplateCount(int32_t* count) override;

  // ISurveyFormatOperationCodes
  HRESULT Item(int32_t index, IOperationCodeHandler** handler) override;
  HRESULT CurrentHandler(IOperationCodeHandler** handler) override;
  HRESULT SetCurrentHandler(int32_t index) override;
  HRESULT HandlerCount(int32_t* count) override;
  HRESULT CountOfHandlers(int32_t* count) override;

 protected:
  HRESULT QueryFallback(REFIID iid, void** ppv) override;

 private:
  std::vector<com::ComPtr<ISurveyFormatTemplate>> templates_;
  com::ComPtr<ISurveyFormatTemplate> defaultImport_, defaultExport_;
  std::vector<com::ComPtr<IOperationCodeHandler>> handlers_;
  com::ComPtr<IOperationCodeHandler> currentHandler_;
  com::ComPtr<IFormatOrigin> surveyDef_;
};

}  // namespace survey::tds
