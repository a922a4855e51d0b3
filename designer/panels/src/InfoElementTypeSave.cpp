// InfoElementType: Save, the write of one committed row back into the element type.
#include <algorithm>
#include <vector>

#include "ElementTypeRows.h"
#include "foundation/FailureBox.h"
#include "foundation/StringService.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/VexloUtils.h"
#include "grid/VexloUtilsEffects.h"
#include "panels/InfoElementType.h"
#include "schematic/PropertyInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/HFlexGrid.h"
#include "ui/MessageBox.h"
#include "ui/TextBox.h"
#include "ui/UnicodeTextBox.h"
#include "win/Text.h"

namespace designer {

namespace {

// Resource string that titles the yes/no question SaveElementGroup asks before a type stops being
// a group.
constexpr LONG kElementTypeSaveQuestionTitle = 2011;
constexpr LONG kElementTypeSaveFailureTitle = 15001;

}  // namespace

// Finds out which label's row was committed by comparing the selected row with GetRow of each
// candidate label. The data source and element group rows are open to every type; the symbol, the
// pattern model and the effect tables are stored only for a group.
void InfoElementType::Save() {
  if (!elementType_) return;
  try {
    ControlManager& cm = Controller();
    const VXConst& labels = Labels();
    // The selected row passes through a 16-bit integer, so 32767 is the highest index it can
    // carry; it is widened again to compare with GetRow.
    const auto row =
        static_cast<int32_t>(com::ToInt16(com::Variant(panels::Present(cm.Grid()).RowSel())));
    const std::string key = SelectedTabKey();
    // The All tab mixes the rows of the other tabs, so each tab test in this method also accepts
    // the All key.
    const bool generalRows = key == labels.General() || key == labels.All();
    if (generalRows) {
      if (row == cm.GetRow(labels.DataSource())) {
        const std::string text = panels::Present(cm.cmbList()).Text();
        // The cell stores only a name, but the type wants the object, so the project looks the
        // source up first. Each step throws on failure, which leaves the cell with its old text
        // unless the type took the new source.
        auto source = ElementTypePanel::Fetched<IVxDataSource>(
            [&](IVxDataSource** found) { return Project().GetDataSource(text, found); });
        com::ThrowIfFailed(Type().SetDataSource(source.Get()));
        panels::Present(cm.Grid()).SetTextMatrix(row, 1, text);
      }
      if (row == cm.GetRow(labels.ElementGroup())) SaveElementGroup(row);
    }
    if (IsGroup()) {
      if (generalRows) {
        // The symbol name has its own method because a new symbol also affects the sub symbol
        // effects and the tabs; SaveTableRow passes over that code for the same reason.
        if (row == cm.GetRow(labels.SymbolName())) SaveSymbolName(key);
        if (row == cm.GetRow(labels.PatternModel())) SavePatternModel(row);
        SaveTableRow(row, ElementTypePanel::GeneralRows());
      }
      // On the All tab all the table calls run with the same row. A table in which no label stands
      // at that row stores nothing, so trying them in turn does no harm.
      if (key == labels.Effects() || key == labels.All())
        SaveTableRow(row, ElementTypePanel::EffectsRows());
      if (key == labels.Frame() || key == labels.All())
        SaveTableRow(row, ElementTypePanel::FrameRows());
      if (key == labels.Others() || key == labels.All())
        SaveTableRow(row, ElementTypePanel::OthersRows());
    }
    // Reached whichever row was committed, even one that matched nothing. The preview comes last
    // so that it is drawn from the values just stored.
    cm.SavePictureColor();
    RefreshPreview();
  } catch (const std::exception& failure) {
    // Any exception from the steps above ends here, so after a failed store neither the picture
    // color nor the preview is updated.
    ShowFailureBox(failure, FailureTitle(kElementTypeSaveFailureTitle, "InfoElementType.Save"));
  }
}

// Turns the committed True or False into the group flag. Only the step from group to non-group
// asks for confirmation; False on a type that is no group changes nothing, and so does a text that
// is neither label.
void InfoElementType::SaveElementGroup(int32_t row) {
  ControlManager& cm = Controller();
  const VXConst& labels = Labels();
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  const std::string text = panels::Present(cm.cmbList()).Text();
  const bool wasGroup = IsGroup();
  // The comparison ignores case, and the cell then gets the dictionary's own label, so an entry
  // that differs only in case is shown in the standard spelling.
  if (win::EqualsNoCase(text, labels.TTrue())) {
    com::ThrowIfFailed(Type().SetIsElementGroup(VARIANT_TRUE));
    grid.SetTextMatrix(row, 1, labels.TTrue());
  } else if (win::EqualsNoCase(text, labels.FFalse()) && wasGroup) {
    if (ui::MsgBox(labels.AreYouSure(), ui::vbYesNo, GetResString(kElementTypeSaveQuestionTitle)) ==
        ui::vbYes) {
      com::ThrowIfFailed(Type().SetIsElementGroup(VARIANT_FALSE));
      grid.SetTextMatrix(row, 1, labels.FFalse());
    } else {
      // The type is still a group after a No, so the cell goes back to True to agree with it.
      grid.SetTextMatrix(row, 1, labels.TTrue());
    }
  }
  // The flag is read again and compared with its value on entry. Committing True on a type that is
  // already a group gives true on both sides and skips the costly refresh and tab rebuild.
  if (IsGroup() == wasGroup) return;
  // The tree shows groups apart, and a group has tabs of its own.
  host_->Refresh(panels::NameOf(Type()));
  // General is asked for even if the change was made on the All tab.
  InitTab(labels.General());
}

// Stores a changed symbol name, then drops the effects of sub symbols that the new symbol lacks.
// `tabKey` is the tab to return to after the rebuild.
void InfoElementType::SaveSymbolName(const std::string& tabKey) {
  const std::string text = panels::Present(Controller().TxtUnicode()).Text();
  IVxElementType& type = Type();
  com::Variant stored;
  // A type without a symbol effect of its own counts as changed only if something was typed.
  // Stored "A" against "A" is no change, stored "A" against "" is one, and nothing stored against
  // "" is none, so no empty effect is written.
  const bool changed = ElementTypePanel::OwnEffect(type, GraphicParameterCode::SymbolName, stored)
                           ? com::ToText(stored) != text
                           : !text.empty();
  if (!changed) return;
  // Must come before GetElementTypeSymbol, which works from the type and so has to find the new
  // name there.
  VexloUtils::PutElementTypeEffect(&type, GraphicParameterCode::SymbolName, text);

  // Parameters of sub symbols the new symbol does not have go.
  auto subSymbols = VexloUtils::GetElementTypeSymbol(&type, &Project());
  LONG count = 0;
  com::ThrowIfFailed(subSymbols->Count(&count));
  std::vector<std::string> kept;
  // These lists count from 1, so the last valid index is `count` itself. The variable is used
  // again below for the effects list.
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IVxLibrarySymbol> symbol;
    com::ThrowIfFailed(subSymbols->Item(i, symbol.ReleaseAndGetAddressOf()));
    com::Bstr name;
    com::ThrowIfFailed(panels::Present(symbol.Get()).Name(&name));
    kept.push_back(name.str());
  }
  auto effects = ElementTypePanel::Fetched<IVxSubSymbolEffectList>(
      [&](IVxSubSymbolEffectList** list) { return type.SubSymbolEffects(list); });
  com::ThrowIfFailed(panels::Present(effects.Get()).Count(&count));
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IVxSubSymbolEffect> effect;
    com::ThrowIfFailed(effects->Item(i, effect.ReleaseAndGetAddressOf()));
    com::Bstr subSymbol;
    com::ThrowIfFailed(panels::Present(effect.Get()).SubSymbolName(&subSymbol));
    // The match is exact, including case. If the new symbol has no sub symbols, `kept` is empty
    // and no effect looked at here is spared.
    if (std::find(kept.begin(), kept.end(), subSymbol.str()) != kept.end()) continue;
    LONG code = 0;
    com::ThrowIfFailed(effect->Code(&code));
    // An effect is identified by sub symbol name and code together, as one sub symbol can carry
    // several effects.
    com::ThrowIfFailed(type.RemoveSubSymbolEffect(subSymbol, code));
  }
  // The Sub Symbols tab follows the symbol; the rebuild redisplays the row.
  InitTab(tabKey);
}

// Replaces the first pattern model of the type with the chosen one. With three models, item 1 is
// removed and the other two stay; an empty choice only removes.
void InfoElementType::SavePatternModel(int32_t row) {
  ControlManager& cm = Controller();
  const std::string text = panels::Present(cm.cmbList()).Text();
  IVxElementType& type = Type();
  auto models = ElementTypePanel::Fetched<IVxPatternModelList>(
      [&](IVxPatternModelList** list) { return type.PatternModels(list); });
  LONG count = 0;
  com::ThrowIfFailed(panels::Present(models.Get()).Count(&count));
  // Holds a reference across the removal, so the old model can be added again if the new one
  // fails. It stays null when the type had none, and the restore is then skipped.
  com::ComPtr<IVxPatternModel> previous;
  if (count > 0) {
    com::ThrowIfFailed(models->Item(1, previous.ReleaseAndGetAddressOf()));
    com::ThrowIfFailed(type.RemovePatternModel(previous.Get()));
  }
  if (!text.empty()) {
    // Covers both the lookup by name and the adding, since by now the old model has already been
    // taken out.
    try {
      auto chosen = ElementTypePanel::Fetched<IVxPatternModel>(
          [&](IVxPatternModel** found) { return Project().GetPatternModel(text, found); });
      com::ThrowIfFailed(type.AddPatternModel(chosen.Get()));
    } catch (const std::exception&) {
      // A refused choice must not cost the type the model it had.
      if (previous) (void)type.AddPatternModel(previous.Get());
      // The result of the restore is ignored so that the first failure is the one Save reports.
      // Leaving here also keeps the cell from showing the refused name.
      throw;
    }
  }
  panels::Present(cm.Grid()).SetTextMatrix(row, 1, text);
}

// Looks for the table entry whose label stands at `row`, stores the editor's text in the way its
// form demands, and stops at that entry. If none matches, nothing is written.
void InfoElementType::SaveTableRow(int32_t row, std::span<const ElementTypePanel::Row> table) {
  ControlManager& cm = Controller();
  const VXConst& labels = Labels();
  IVxElementType& type = Type();
  for (const ElementTypePanel::Row& spec : table) {
    // These entries are not stored from here: headings hold no value, and the symbol name goes
    // through SaveSymbolName.
    if (spec.form == ElementTypePanel::Form::Section || spec.form == ElementTypePanel::Form::Own ||
        spec.code == GraphicParameterCode::SymbolName)
      continue;
    // `spec.label` is a pointer to a member function of the dictionary; calling it gives the label
    // text by which the grid finds the row.
    if (row != cm.GetRow((labels.*spec.label)())) continue;
    std::string text;
    // The form decides both which editor holds the committed text and which call stores it.
    switch (spec.form) {
      case ElementTypePanel::Form::Text:
        text = panels::Present(cm.TxtAscii()).Text();
        VexloUtils::PutElementTypeEffect(&type, spec.code, text);
        break;
      case ElementTypePanel::Form::UnicodeText:
        text = panels::Present(cm.TxtUnicode()).Text();
        VexloUtils::PutElementTypeEffect(&type, spec.code, text);
        break;
      case ElementTypePanel::Form::Enumeration:
        text = panels::Present(cm.cmbList()).Text();
        VexloUtils::PutEnumElementTypeEffect(&type, spec.code, text);
        break;
      case ElementTypePanel::Form::Symmetry:
        text = panels::Present(cm.cmbList()).Text();
        // The label for no symmetry is stored as an empty string, while `text` keeps the label, so
        // the cell still shows the words the user picked.
        VexloUtils::PutEnumElementTypeEffect(&type, spec.code,
                                             text == labels.NoSymmetry() ? std::string() : text);
        break;
      case ElementTypePanel::Form::Font:
        text = panels::Present(cm.cmbList()).Text();
        // An empty font choice removes the effect instead of storing a number for it.
        if (text.empty()) {
          com::ThrowIfFailed(type.RemoveEffect(CodeNumber(spec.code)));
        } else {
          LONG number = 0;
          // The effect keeps the font's number as a 16-bit value, while the cell goes on showing
          // the name.
          com::ThrowIfFailed(panels::Present(cm.VxFont().Get()).FontNumber(text, &number));
          com::ThrowIfFailed(type.SetEffect(CodeNumber(spec.code),
                                            com::Variant(com::ToInt16(com::Variant(number)))));
        }
        break;
      // The filter at the top of the loop has already passed over these two forms; they are listed
      // so that the switch names them.
      case ElementTypePanel::Form::Section:
      case ElementTypePanel::Form::Own:
        break;
    }
    // Written only after the store has succeeded, since a failure throws past this line and the
    // old text stays.
    panels::Present(cm.Grid()).SetTextMatrix(row, 1, text);
    return;
  }
}

}  // namespace designer
