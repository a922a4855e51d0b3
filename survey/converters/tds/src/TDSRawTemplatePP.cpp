/*
 * Lets the user choose what a measurement's note becomes. Page and dialog share one
 * TemplatePageState: a click changes only the mode and dirty flag there, and Apply writes the mode
 * to the template.
 */
#include "TDSRawTemplatePP.h"

#include <memory>

#include "QuellonResources.h"
#include "ui/DialogPage.h"
#include "ui/OptionButton.h"

namespace survey::tds {
namespace {

class TemplatePageDialog : public ui::DialogPage {
 public:
  explicit TemplatePageDialog(TemplatePageState& state)
      : DialogPage(PageResourceModule(), kDialogTemplatePage), state_(state) {
    HandleCommand(kRadioMeasurementComment, win::BN_CLICKED, [this] { Choose(kNoteAsRemarks); });
    HandleCommand(kRadioFeatureCode, win::BN_CLICKED, [this] { Choose(kNoteAsFeatureCode); });
  }

  bool OnInitDialog() override {
    DialogPage::OnInitDialog();
    // With a template already in the state the mode is not read again, so a choice not yet applied
    // survives the dialog being made anew.
    if (!state_.tds) {
      for (const com::ComPtr<IUnknown>& object : Objects())
        if (object && SUCCEEDED(object.As(&state_.tds))) break;
      // Without a TDS raw template neither button is set here, and Apply answers E_UNEXPECTED.
      if (!state_.tds) return true;
      state_.tds->NoteStorageMode(&state_.mode);
    }
    ShowMode();
    return true;
  }

 private:
  void Choose(int32_t mode) {
    state_.mode = mode;
    state_.dirty = true;
    ShowMode();
  }
  void ShowMode() {
    ItemAs<ui::OptionButton>(kRadioMeasurementComment).SetValue(state_.mode == kNoteAsRemarks);
    // Any mode but kNoteAsRemarks selects this button, matching how ReadTemplate reads it.
    ItemAs<ui::OptionButton>(kRadioFeatureCode).SetValue(state_.mode != kNoteAsRemarks);
  }

  TemplatePageState& state_;
};

}  // namespace

TDSRawTemplatePP::TDSRawTemplatePP()
    : TemplatePropertyPage(ui::PageDescription{
          PageResourceModule(), kDialogTemplatePage, kTextPageTitle, kTextPageHelpFile,
          kTextPageDocString, [this] { return std::make_unique<TemplatePageDialog>(state_); }}) {}

HRESULT TDSRawTemplatePP::IsPageDirty() {
  // Both answers count as success, so callers must compare with S_OK instead of using SUCCEEDED.
  return state_.dirty ? S_OK : S_FALSE;
}

HRESULT TDSRawTemplatePP::Apply() {
  if (!state_.tds) return E_UNEXPECTED;
  state_.tds->SetNoteStorageMode(state_.mode);
  state_.dirty = false;
  return S_OK;
}

}  // namespace survey::tds
