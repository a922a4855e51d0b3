// Dialog 13050, the template page: a caption and the two choices of the note storage mode.
#include "QuellonResources.h"
#include "win/WindowMessages.h"

namespace survey::tds {

win::DialogTemplate TemplatePageDialogTemplate() {
  using namespace win;
  constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
  DialogTemplate dialog{kDialogTemplatePage, "", 150, 55, WS_CHILD, "MS Shell Dlg", 8, {}};
  dialog.items = {
      {kStaticNoteStorage, kStaticClass, "Store the measurement note as:", 0, 7, 149, 9, kShown, 0},
      {kRadioMeasurementComment, kButtonClass, "Measurement comment", 17, 20, 132, 10,
       kShown | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0},
      {kRadioFeatureCode, kButtonClass, "Feature Code", 17, 34, 132, 11,
       kShown | BS_AUTORADIOBUTTON, 0},
  };
  return dialog;
}

}  // namespace survey::tds
