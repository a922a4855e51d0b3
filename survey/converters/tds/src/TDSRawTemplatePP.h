// TDSRawTemplatePP: the property page on which a user chooses how a template stores measurement
// notes ("ovraSurveyDX.TDSRawTemplatePP.1"), on dialog 13050: "Measurement comment" (13052,
// mode 0) or "Feature Code" (13054, mode 1).
//
// The page keeps the first template it finds among its objects from the first initialisation
// until it is released; a click changes the edited mode and makes the page dirty without
// telling the site; Apply writes the mode into the template.
#pragma once

#include "survey/common/SurveyDXClassScript.h"
#include "survey/tds/QuellonInterfaces.h"
#include "survey/tds/TdsImportState.h"
#include "ui/TemplatePropertyPage.h"

namespace survey::tds {

inline constexpr CLSID kClsidTDSRawTemplatePP =
    com::GuidLiteral("{827C26D6-0E1C-11D5-977A-00105A46CDDF}");

// What the page edits, kept by the page object across activations of its dialog.
struct TemplatePageState {
  com::ComPtr<ITDSRawTemplate> tds;   // none until a dialog found one
  int32_t mode = kNoteAsFeatureCode;  // shown until a template gives its own
  bool dirty = false;
};

class TDSRawTemplatePP : public ui::TemplatePropertyPage<>,
                         public SurveyDXClass<"TDSRawTemplatePP", kClsidTDSRawTemplatePP> {
 public:
  TDSRawTemplatePP();

  HRESULT IsPageDirty() override;
  // E_UNEXPECTED, nothing written and the page still dirty, when no template was found.
  HRESULT Apply() override;

 private:
  TemplatePageState state_;
};

}  // namespace survey::tds
