#include "DialogItems.h"
#include "PageDialogGroups.h"
#include "TextBackgroundPageIds.h"

namespace symbology {

std::vector<win::DialogTemplate> TextBackgroundPageDialogs() {
  using namespace dialog_items;
  std::vector<win::DialogTemplate> dialogs;
  {
    using namespace mask_ids;
    std::vector<win::DialogItem> items;
    items.push_back(Label(win::IDC_STATIC, "Style:", 5, 5));
    items.push_back(Radio(kNoneRadio, "None", 10, 18, kShown | win::WS_GROUP));
    items.push_back(Radio(kHaloRadio, "Halo", 10, 31));
    AddField(items, kSizeEdit, kSizeSpin, "Size:", 5, 50);
    items.push_back(Button(kSymbolButton, "Symbol...", 5, 70));
    dialogs.push_back(PageDialog(kDialog, "Mask", 160, 92, std::move(items)));
  }
  return dialogs;
}

}  // namespace symbology
