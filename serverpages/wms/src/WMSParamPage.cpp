/*
 * Shows the WMS service metadata as an editable list, or instead the location of ready-made
 * capabilities files, and writes both back to the property set. The list is the only store of the
 * edited values: filling creates a row for each known key, editing changes the row's label, and
 * writing reads keys and labels back from the rows. Two option buttons pick which group of
 * controls is visible, but the hidden group is written as well, so switching loses nothing.
 */
#include "WMSParamPage.h"

#include <array>
#include <cctype>
#include <memory>

#include "serverpages/wms/WmsPageIds.h"
#include "ui/ListView.h"
#include "ui/OptionButton.h"
#include "ui/TextBox.h"
#include "ui/WindowServices.h"
#include "win/Keyboard.h"
#include "win/Screen.h"

namespace serverpages::wms {
namespace {

// The key is both the property name in the set and the text shown in the Property column.
struct ServiceProperty {
  const char* key;
  const char* fallback;  // shown when the set has no such key
};

// The rows of the list from the top.
constexpr std::array<ServiceProperty, 19> kServiceProperties = {{
    {"Name", "NameByDefault"},
    {"Title", "TitleByDefault"},
    {"Abstract", ""},
    {"Keyword", ""},
    {"OnlineResource", "http://localhost/wms"},
    {"ContactPerson", ""},
    {"ContactPosition", ""},
    {"ContactOrganization", ""},
    {"AddressType", ""},
    {"Address", ""},
    {"City", ""},
    {"StateOrProvince", ""},
    {"PostCode", ""},
    {"Country", ""},
    {"ContactVoiceTelephone", ""},
    {"ContactFacsimileTelephone", ""},
    {"ContactElectronicMailAddress", ""},
    {"Fees", ""},
    {"AccessConstraints", ""},
}};
// Holds "true" or "false"; only the exact text "true" selects the files when the page is filled.
constexpr const char* kCustomCapabilitiesKey = "CustomGetCapabilities";
constexpr const char* kCapabilitiesLocationKey = "PathToCustomGetCapabilitiesFiles";
// Column widths in pixels.
constexpr int32_t kPropertyColumnWidth = 160;
// Multiplied by the twips per pixel when the column is added, since the list takes its widths in
// twips: at 15 twips a pixel, 260 becomes 3900.
constexpr int32_t kValueColumnWidth = 260;

// Whether the key types a punctuation character (comma, period and the like).
bool TypesPunctuation(win::WORD key) {
  // A key without a character, such as a function key, maps to 0 and so counts as no punctuation.
  // The bound of 0x80 also keeps out dead keys, which set the top bit, and values that ispunct
  // can't take.
  const win::UINT typed = win::MapVirtualKey(key, win::MAPVK_VK_TO_CHAR);
  return typed != 0 && typed < 0x80 && std::ispunct(static_cast<int>(typed));
}

class WmsPageDialog : public ServerPageDialog {
 public:
  explicit WmsPageDialog(win::HMODULE resources) : ServerPageDialog(resources) {
    // A click lets the mouse capture go; a key that types no punctuation starts editing too.
    HandleNotify(kListServiceProperties, win::NM_RELEASEDCAPTURE, [this](win::NMHDR&) {
      List().StartLabelEdit();
      return win::LRESULT{0};
    });
    HandleNotify(kListServiceProperties, win::LVN_KEYDOWN, [this](win::NMHDR& header) {
      if (!TypesPunctuation(reinterpret_cast<win::NMLVKEYDOWN&>(header).wVKey))
        List().StartLabelEdit();
      return win::LRESULT{0};
    });
    HandleNotify(kListServiceProperties, win::LVN_ENDLABELEDIT, [this](win::NMHDR& header) {
      const win::LVITEM& edited = reinterpret_cast<win::NMLVDISPINFO&>(header).item;
      // A cancelled edit has a null text and leaves the row as it was. The message counts rows
      // from 0 and the collection from 1, so iItem 0 is Item(1); the range check keeps a stale
      // index from reaching Item.
      if (edited.pszText && edited.iItem >= 0 && edited.iItem < List().Items().Count())
        List().Items().Item(edited.iItem + 1).SetText(edited.pszText);
      // A cancelled edit counts as an edit too.
      Edited();
      return win::LRESULT{0};
    });
    HandleCommand(kRadioServiceProperties, win::BN_CLICKED, [this] {
      ShowChoice(false);
      Edited();
    });
    HandleCommand(kRadioCapabilitiesFiles, win::BN_CLICKED, [this] {
      ShowChoice(true);
      Edited();
    });
    HandleCommand(kEditCapabilitiesLocation, win::EN_CHANGE, [this] { Edited(); });
  }

  void WriteInto(IPropertySet& properties) override {
    // The row's own text is the value and its first subitem the key, so rows are written from the
    // top of the list and need no lookup in the table.
    for (const auto& row : List().Items()) Put(properties, row->SubItems(1).c_str(), row->Text());
    Put(properties, kCustomCapabilitiesKey, UsesCapabilitiesFiles() ? "true" : "false");
    Put(properties, kCapabilitiesLocationKey,
        ItemAs<ui::TextBox>(kEditCapabilitiesLocation).Text());
  }

 protected:
  void FillFrom(IPropertySet& properties) override {
    ui::ListView& list = List();
    // A set handed over again replaces what the list showed.
    list.Items().Clear();
    // The columns go too, or each refill would add another pair.
    list.Columns().Clear();
    ui::SendMessage(list.hWnd(), win::LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                    win::LVS_EX_GRIDLINES | win::LVS_EX_HEADERDRAGDROP);
    list.Columns().Add(1, {}, "Property", kPropertyColumnWidth * win::TwipsPerPixelX());
    // Adding at index 1 pushes Property to index 2. Value thus becomes the first column, whose
    // text is the row's label, the part that can be edited in place.
    list.Columns().Add(1, {}, "Value", kValueColumnWidth * win::TwipsPerPixelX());
    // Only the display order changes here: Property is shown on the left and Value on the right,
    // while the indexes stay as they are.
    list.Columns().Item(2).SetPosition(1);
    list.Columns().Item(1).SetPosition(2);
    // Each row is inserted at the top, so the table is walked backwards: AccessConstraints goes in
    // first and Name, added last, ends up as the first row.
    for (auto it = kServiceProperties.rbegin(); it != kServiceProperties.rend(); ++it) {
      ui::ListItem& row = list.Items().Add(1, {}, TextIn(properties, it->key, it->fallback));
      row.SetSubItems(1, it->key);
    }
    const bool files = TextIn(properties, kCustomCapabilitiesKey, "false") == "true";
    ItemAs<ui::OptionButton>(kRadioServiceProperties).SetValue(!files);
    ItemAs<ui::OptionButton>(kRadioCapabilitiesFiles).SetValue(files);
    // Called directly so that the visible controls match the set just read, without relying on a
    // click.
    ShowChoice(files);
    ItemAs<ui::TextBox>(kEditCapabilitiesLocation)
        .SetText(TextIn(properties, kCapabilitiesLocationKey, ""));
  }

 private:
  ui::ListView& List() const { return ItemAs<ui::ListView>(kListServiceProperties); }
  // The chosen way's controls only: the list, or the capabilities files' texts and field (all
  // below the two choices, where the list lies over them).
  void ShowChoice(bool files) {
    ui::ListView& list = List();
    list.SetVisible(!files);
    for (ui::Control* child : Children()) {
      // The list was handled above, and the option buttons must stay visible so the user can
      // switch back. All other children, labels included, belong to the files' side.
      if (child == &list || dynamic_cast<ui::OptionButton*>(child)) continue;
      child->SetVisible(files);
    }
  }
  bool UsesCapabilitiesFiles() const {
    return ItemAs<ui::OptionButton>(kRadioCapabilitiesFiles).Value();
  }
};

}  // namespace

// Passes the WMS module, class id and extension name to the shared page, which gets its dialog
// through the factory.
CWMSParamPage::CWMSParamPage()
    : ServerParamPage(TiloraModule(), kClsidWMSParamPage, "WMSServer", [](win::HMODULE resources) {
        return std::make_unique<WmsPageDialog>(resources);
      }) {}

}  // namespace serverpages::wms
