/*
 * Makes the "Default" import template and appends it before the shared content is constructed,
 * which keeps it first in the list.
 */
#include "TDSRawFormat.h"

#include "TDSRawTemplate.h"

namespace survey::tds {

HRESULT TDSRawFormat::FinalConstruct() {
  com::ComPtr<TDSRawTemplate> builtIn;
  if (FAILED(com::MakeObject(&builtIn))) return E_FAIL;
  builtIn->SetName("Default");
  builtIn->SetDescription("The default template for TDS raw converter");
  // A new template is kNoKind until this is set.
  builtIn->SetKind(kImportTemplate);
  Content().AppendTemplate(builtIn.As<ISurveyFormatTemplate>());
  return Content().Construct(kTdsRawFormatCategory);
}

}  // namespace survey::tds
