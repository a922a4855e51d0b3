// InfoFlagModel: Save. The committed row is found among the rows of the selected tab's tables;
// the name renames the model unless another flag model has it, every other row stores one
// effect.
#include <exception>
#include <span>
#include <string>

#include "FlagModelRows.h"
#include "PanelCalls.h"
#include "PanelFonts.h"
#include "com/Bstr.h"
#include "com/ComError.h"
#include "com/Variant.h"
#include "foundation/FailureBox.h"
#include "foundation/StringService.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/VXConst.h"
#include "grid/VexloUtilsEffects.h"
#include "panels/InfoFlagModel.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/HFlexGrid.h"
#include "ui/MessageBox.h"
#include "ui/TextBox.h"
#include "ui/UnicodeTextBox.h"
#include "win/Text.h"

namespace designer {
namespace {

// Strings 15001 "Unable to update" and 11647 "'#1' already exists".
constexpr LONG kFlagModelSaveFailureTitle = 15001;
constexpr LONG kFlagModelNameTaken = 11647;

// Stores the editor's text of `saved` into the model; returns the text the cell takes.
std::string StoreFlagModelRow(const FlagModelPanel::Row& saved, IVxFlagModel& model,
                              ControlManager& cm) {
  // Stays empty for the kinds that store nothing here.
  std::string text;
  switch (saved.value) {
    case FlagModelPanel::Value::Symbol:
      // The symbol comes from the Unicode editor and plain text from the ASCII one, though both
      // are stored by the same call.
      text = panels::Present(cm.TxtUnicode()).Text();
      VexloUtils::PutFlagModelEffect(&model, saved.code, text);
      break;
    case FlagModelPanel::Value::Text:
      text = panels::Present(cm.TxtAscii()).Text();
      VexloUtils::PutFlagModelEffect(&model, saved.code, text);
      break;
    case FlagModelPanel::Value::List:
      text = panels::Present(cm.cmbList()).Text();
      // A list row holds a label, so it goes through the enumeration variant of the call instead
      // of being stored as plain text.
      VexloUtils::PutEnumFlagModelEffect(&model, saved.code, text);
      break;
    case FlagModelPanel::Value::Font:
      text = panels::StoreFontChoice(model, cm);
      break;
    case FlagModelPanel::Value::Section:
    // Save skips headings and sends the name to SaveName, so neither kind arrives here.
    case FlagModelPanel::Value::Name:
      break;
  }
  return text;
}

}  // namespace

// Matches the selected row by label and not by position, because headings, hidden rows and the
// sort of the All tab shift the rows away from table order.
void InfoFlagModel::Save() {
  try {
    // Without a model there is nothing to store or preview, so the method leaves before it touches
    // the grid.
    if (!m_flagModel) return;
    ControlManager& cm = Cm();
    ui::HFlexGrid& grid = panels::Present(cm.Grid());
    const int32_t row = grid.RowSel();
    const VXConst& labels = Labels();

    for (std::span<const FlagModelPanel::Row> table :
         FlagModelPanel::TablesOf(SelectedTabKey(), labels)) {
      for (const FlagModelPanel::Row& saved : table) {
        if (saved.value == FlagModelPanel::Value::Section ||
            cm.GetRow((labels.*saved.label)()) != row)
          continue;
        if (saved.value == FlagModelPanel::Value::Name) {
          SaveName(row);
        } else {
          // The store runs first, as an argument of the cell's update. If it throws, the cell
          // keeps its old text.
          grid.SetTextMatrix(row, 1, StoreFlagModelRow(saved, *m_flagModel.Get(), cm));
        }
      }
    }
    cm.SavePictureColor();
    // Also runs after a name was turned down; the preview looks up the model's current name, so it
    // follows a rename as well.
    ShowPreview();
  } catch (const std::exception& failure) {
    ShowFailureBox(failure, FailureTitle(kFlagModelSaveFailureTitle, "InfoFlagModel.Save"));
  }
}

// Renames the model, then updates the cell, then the host. A name in use ends with a message and
// leaves both model and cell as they were.
void InfoFlagModel::SaveName(int32_t row) {
  ControlManager& cm = Cm();
  const std::string name = panels::Present(cm.TxtAscii()).Text();
  // An unchanged name leaves early; the search below would otherwise find this very model and
  // report its name as taken.
  if (name == panels::NameOf(*m_flagModel.Get())) return;
  std::string holder;
  if (NameTaken(name, holder)) {
    // The pair replaces the marker #1 in the string with the name as the other model spells it:
    // typing "abc" when "ABC" exists reports "ABC".
    ui::MsgBox(ResolveResString(kFlagModelNameTaken, {com::Variant("#1"), com::Variant(holder)}),
               ui::vbOKOnly | ui::vbExclamation, Labels().TryAgain());
    return;
  }
  com::ThrowIfFailed(m_flagModel->SetName(com::Bstr(name)));
  panels::Present(cm.Grid()).SetTextMatrix(row, 1, name);
  // The name is read back from the model, so the host gets what was really stored.
  m_container->Refresh(panels::NameOf(*m_flagModel.Get()));
}

// Searches all flag models of the project, without regard to case. `holder` is overwritten for
// each model visited, so it means something only when the result is true; after false it holds the
// last name read.
bool InfoFlagModel::NameTaken(const std::string& name, std::string& holder) {
  com::ComPtr<IVxFlagModelList> models;
  com::ThrowIfFailed(
      panels::Present(Cm().VxProject().Get()).FlagModels(models.ReleaseAndGetAddressOf()));
  IVxFlagModelList& list = panels::Present(models.Get());
  const LONG count = panels::CountOf(list);
  // The list counts from 1, and an empty list falls through to false.
  for (LONG index = 1; index <= count; ++index) {
    com::ComPtr<IVxFlagModel> model;
    com::ThrowIfFailed(list.Item(index, model.ReleaseAndGetAddressOf()));
    holder = panels::NameOf(panels::Present(model.Get()));
    if (win::EqualsNoCase(holder, name)) return true;
  }
  return false;
}

}  // namespace designer
