// TDSRawTemplate: a named setting of how a TDS raw file is read ("ovraSurveyDX.TDSRawTemplate.1").
// The one setting the import reads is the note storage mode.
#pragma once

#include "com/Object.h"
#include "survey/common/SupportErrorInfo.h"
#include "survey/common/SurveyDXClassScript.h"
#include "survey/tds/QuellonInterfaces.h"
#include "survey/tds/TdsImportState.h"
#include "survey/types/SurveyFormat.h"

namespace survey::tds {

class TDSRawTemplate : public com::ComObject<CSupportErrorInfoFor<ITDSRawTemplate>,
                                             ISurveyFormatTemplate, ITDSRawTemplate>,
                       public SurveyDXClass<"TDSRawTemplate", kClsidTDSRawTemplate> {
 public:
  // A new template is of neither kind.
  static constexpr int32_t kNoKind = 2;

  // ISurveyFormatTemplate
  HRESULT Name(com::Bstr* name) override;
  HRESULT Description(com::Bstr* description) override;
  HRESULT Kind(int32_t* kind) override;
  HRESULT Reserved1(VARIANT_BOOL* value) override;
  HRESULT Reserved2(const com::Variant& first, const com::Variant& second) override;

  // ITDSRawTemplate
  HRESULT SetName(const com::Bstr& name) override;
  HRESULT SetDescription(const com::Bstr& description) override;
  HRESULT SetKind(int32_t kind) override;
  HRESULT NoteStorageMode(int32_t* mode) override;
  HRESULT SetNoteStorageMode(int32_t mode) override;

 private:
  com::Bstr name_, description_;
  int32_t kind_ = kNoKind;
  int32_t noteStorageMode_ = kNoteAsFeatureCode;
};

}  // namespace survey::tds
