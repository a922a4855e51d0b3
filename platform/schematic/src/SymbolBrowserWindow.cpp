#include "SymbolBrowserWindow.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "LibraryStyleFile.h"
#include "ui/Application.h"
#include "ui/CommandButton.h"
#include "ui/Constants.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/MessageBox.h"
#include "ui/TextBox.h"
#include "win/Text.h"

namespace schematic {
namespace {

constexpr const char* kBrowserCaption = "Select Symbol";

class SymbolBrowserForm : public ui::Form {
 public:
  SymbolBrowserForm() : ui::Form("frmVxSymbolBrowser") {
    SetCaption(kBrowserCaption);
    SetBorderStyle(ui::vbFixedDialog);
    SetMinButton(false);
    SetMaxButton(false);
    SetShowInTaskbar(false);
    SetStartUpPosition(1);
    Move(0, 0, 4860, 4260);
    lblSymbols.Move(120, 120, 4500, 255);
    lstSymbols.Move(120, 420, 4500, 2340);
    lblName.Move(120, 2925, 720, 255);
    txtName.Move(900, 2880, 3720, 315);
    cmdOK.SetCaption("OK");
    cmdOK.SetDefault(true);
    cmdOK.Move(2280, 3360, 1110, 375);
    cmdCancel.SetCaption("Cancel");
    cmdCancel.SetCancel(true);
    cmdCancel.Move(3510, 3360, 1110, 375);
    lstSymbols.OnClick = [this] { txtName.SetText(lstSymbols.Text()); };
    lstSymbols.OnDblClick = [this] { Close(true); };
    cmdOK.OnClick = [this] { ChooseTyped(); };
    cmdCancel.OnClick = [this] { Close(false); };
  }

  ui::Label lblSymbols{*this, "lblSymbols", "&Symbols of the library:"};
  ui::ListBox lstSymbols{*this, "lstSymbols"};
  ui::Label lblName{*this, "lblName", "&Name:"};
  ui::TextBox txtName{*this, "txtName"};
  ui::CommandButton cmdOK{*this, "cmdOK"};
  ui::CommandButton cmdCancel{*this, "cmdCancel"};
  bool chosen = false;
  std::vector<std::string> kept;  // the names the library keeps

 private:
  // A typed name the library does not keep is no symbol to choose: said, and the box keeps it
  // to be mended.
  void ChooseTyped() {
    const std::string typed = txtName.Text();
    if (!typed.empty() && std::none_of(kept.begin(), kept.end(), [&](const std::string& name) {
          return win::EqualsNoCase(name, typed);
        })) {
      ui::MsgBox("The symbol library has no symbol named \"" + typed +
                     "\". Choose one of the symbols it lists.",
                 ui::vbExclamation, kBrowserCaption);
      txtName.SetFocus();
      return;
    }
    Close(true);
  }

  void Close(bool choose) {
    chosen = choose;
    Unload();
  }
};

}  // namespace

ui::EditorAnswer BrowseLibrarySymbols(const std::string& folder, const std::string& current,
                                      ui::WindowHandle owner) {
  SymbolBrowserForm form;
  if (!folder.empty()) {
    try {
      for (const std::string& name : LibraryStyleFile(folder).Names()) {
        // A symbol a file keeps under a blank name (written before names were required) is
        // not one a person can pick.
        if (IsBlankSymbolName(name)) continue;
        form.lstSymbols.AddItem(name);
        form.kept.push_back(name);
        if (win::EqualsNoCase(name, current))
          form.lstSymbols.SetListIndex(form.lstSymbols.NewIndex());
      }
    } catch (const std::exception&) {
      // A folder without a readable library lists nothing; a name may still be typed.
    }
  }
  form.txtName.SetText(current);
  // Over the window that opened it: the owner's form, else the form active when it opens.
  ui::Control* over = owner ? ui::ControlFromHandle(owner) : nullptr;
  form.Show(ui::vbModal, over ? &over->ParentForm() : ui::App().ActiveForm());
  ui::EditorAnswer answer;
  answer.accepted = form.chosen && !form.txtName.Text().empty();
  if (answer.accepted) answer.value = form.txtName.Text();
  return answer;
}

}  // namespace schematic
