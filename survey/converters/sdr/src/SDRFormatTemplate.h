// SDRFormatTemplate: one SDR layout as a template ("ovraSurveyDX.SDRFormatTemplate.1"): its name,
// description, direction and SDR format type. A new template is an SDR33 export template.
#pragma once

#include "com/Object.h"
#include "survey/common/SurveyDXClassScript.h"
#include "survey/sdr/MarlixInterfaces.h"
#include "survey/types/SurveyFormat.h"

namespace survey::sdr {

class SDRFormatTemplate : public com::ComObject<ISurveyFormatTemplate, ISDRFormatTemplate>,
                          public SurveyDXClass<"SDRFormatTemplate", kClsidSDRFormatTemplate> {
 public:
  // ISurveyFormatTemplate; the kind is the direction.
  HRESULT Name(com::Bstr* name) override;
  HRESULT Description(com::Bstr* description) override;
  HRESULT Kind(int32_t* direction) override;
  HRESULT Reserved1(VARIANT_BOOL* value) override;
  HRESULT Reserved2(const com::Variant& first, const com::Variant& second) override;

  // ISDRFormatTemplate
  HRESULT SetName(const com::Bstr& name) override;
  HRESULT SetDescription(const com::Bstr& description) override;
  HRESULT SetDirection(int32_t direction) override;
  HRESULT FormatType(int32_t* type) override;
  HRESULT SetFormatType(int32_t type) override;

 private:
  com::Bstr name_, description_;
  int32_t direction_ = kExportTemplate;
  int32_t formatType_ = kSdr33Layout;
};

}  // namespace survey::sdr
