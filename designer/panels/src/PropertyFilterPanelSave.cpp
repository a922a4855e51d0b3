// PropertyFilterPanel: Save. The committed row is looked for in the blocks of the selected tab
// (on the All tab in every block), each row by its label and rule; the name, value and symbol
// rules, which check or rebuild, are members of their own.
#include <algorithm>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "PanelCalls.h"
#include "com/Variant.h"
#include "foundation/FailureBox.h"
#include "foundation/StringService.h"
#include "grid/ControlManager.h"
#include "grid/GraphicParameterCode.h"
#include "grid/VXConst.h"
#include "grid/VexloUtils.h"
#include "grid/VexloUtilsEffects.h"
#include "grid/VexloUtilsFilterChecks.h"
#include "panels/PropertyFilterPanel.h"
#include "panels/frmVXFilterEffect.h"
#include "schematic/UserInterfaces.h"
#include "ui/Application.h"
#include "ui/ComboBox.h"
#include "ui/HFlexGrid.h"
#include "ui/MessageBox.h"
#include "ui/TextBox.h"
#include "ui/UnicodeTextBox.h"

namespace designer {
namespace {

using FilterSaveCode = GraphicParameterCode;

// String 15001 "Unable to update" and 11618 "Invalid value: '#1'".
constexpr LONG kFilterSaveFailureTitle = 15001;
// RefuseValue puts the conflict in place of #1, so a conflict of 10 reads Invalid value: '10'.
constexpr LONG kFilterInvalidValue = 11618;

// How a row turns its editor's text into the filter's effect.
enum class FilterSaveRule {
  // The plain text box: an empty text removes the code, any other is stored as text.
  Text,
  // The Unicode text box, as Text.
  UnicodeText,
  // The list: the empty entry removes the code, a label is stored as its number.
  List,
  // "Enabled" 1, "Disabled" 0, empty removes a set status, anything else stores nothing.
  Status,
  // The font's index in the font list, 16-bit; empty removes a set font.
  Font,
  // "No Symmetry" or empty removes a set symmetry, any other label stores its number.
  Symmetry,
  // Members of their own: the name, the values and the symbol.
  Name,
  // Shared by the lower, the upper and the single value; SaveValue tells them apart by their
  // label.
  Value,
  // Kept apart because a new symbol changes the sub-symbol effects and rebuilds the tabs.
  Symbol,
};

// Which twin has a row.
enum class FilterSaveTwin { Both, Bounded, Discrete };

// Ties a label to the way its edited text is stored. The rule must name the control that the row
// is edited in, because StoreFilterRow reads the text from that control and no other.
struct FilterSaveRow {
  std::string (VXConst::*label)() const;
  FilterSaveCode code;
  FilterSaveRule rule;
  FilterSaveTwin twin = FilterSaveTwin::Both;
};

using FSR = FilterSaveRule;

// The code of the Name row is a filler: SaveName sets the filter's name and no effect. The order
// of the rows has no bearing on the grid, as each one is found by its label.
constexpr FilterSaveRow kFilterGeneralSaves[] = {
    {&VXConst::LegendNotes, FilterSaveCode::LegendNotes, FSR::UnicodeText},
    {&VXConst::LegendVisibility, FilterSaveCode::LegendVisibility, FSR::List},
    {&VXConst::Name, FilterSaveCode::LineColor, FSR::Name},
    {&VXConst::SymbolName, FilterSaveCode::SymbolName, FSR::Symbol},
    {&VXConst::Status, FilterSaveCode::FilterStatus, FSR::Status},
    {&VXConst::LowerValue, FilterSaveCode::LowerValue, FSR::Value, FilterSaveTwin::Bounded},
    {&VXConst::UpperValue, FilterSaveCode::UpperValue, FSR::Value, FilterSaveTwin::Bounded},
    {&VXConst::Value, FilterSaveCode::FilterValue, FSR::Value, FilterSaveTwin::Discrete},
};

// Needs an entry for each editable row of the display table. A row without one would still show
// and open an editor, but Save would find no match and its text would not be stored.
constexpr FilterSaveRow kFilterEffectsSaves[] = {
    {&VXConst::FillColor, FilterSaveCode::FillColor, FSR::Text},
    {&VXConst::FillStyle, FilterSaveCode::FillStyle, FSR::List},
    {&VXConst::HatchStyle, FilterSaveCode::HatchStyle, FSR::List},
    {&VXConst::LineColor, FilterSaveCode::LineColor, FSR::Text},
    {&VXConst::LineStyle, FilterSaveCode::LineStyle, FSR::List},
    {&VXConst::LineWidth, FilterSaveCode::LineWidth, FSR::Text},
    {&VXConst::TextAlignment, FilterSaveCode::TextAlignment, FSR::List},
    {&VXConst::TextAngle, FilterSaveCode::TextAngle, FSR::Text},
    {&VXConst::TextColor, FilterSaveCode::TextColor, FSR::Text},
    {&VXConst::TextFont, FilterSaveCode::TextFont, FSR::Font},
    {&VXConst::TextSize, FilterSaveCode::TextSize, FSR::Text},
};

// Frame line width needs one entry here although the display table has two, since the twins differ
// in where the row stands and not in how it is saved.
constexpr FilterSaveRow kFilterFrameSaves[] = {
    {&VXConst::FrameFillColor, FilterSaveCode::FrameFillColor, FSR::Text},
    {&VXConst::FrameFillStyle, FilterSaveCode::FrameFillStyle, FSR::List},
    {&VXConst::FrameHatchStyle, FilterSaveCode::FrameHatchStyle, FSR::List},
    {&VXConst::FrameLineColor, FilterSaveCode::FrameLineColor, FSR::Text},
    {&VXConst::FrameLineStyle, FilterSaveCode::FrameLineStyle, FSR::List},
    {&VXConst::FrameLineWidth, FilterSaveCode::FrameLineWidth, FSR::Text},
    {&VXConst::FrameVisibility, FilterSaveCode::FrameVisibility, FSR::List},
};

// Scaling, X scaling and Y scaling are stored independently; saving one leaves the other two
// untouched.
constexpr FilterSaveRow kFilterOthersSaves[] = {
    {&VXConst::Rotation, FilterSaveCode::Rotation, FSR::Text},
    {&VXConst::Scaling, FilterSaveCode::Scaling, FSR::Text},
    {&VXConst::Symmetry, FilterSaveCode::Symmetry, FSR::Symmetry},
    {&VXConst::Visibility, FilterSaveCode::Visibility, FSR::List},
    {&VXConst::XScaling, FilterSaveCode::XScaling, FSR::Text},
    {&VXConst::YScaling, FilterSaveCode::YScaling, FSR::Text},
};

// Asked before an effect is removed, so that emptying a row that had no value leaves the filter
// alone.
bool FilterSaveEffectIsSet(IVxFilter& filter, FilterSaveCode code) {
  return panels::EffectIfSet(filter, static_cast<LONG>(code)).has_value();
}

// The filter's value `code` as text, read without asking whether it is set.
std::string FilterStoredValue(IVxFilter& filter, FilterSaveCode code) {
  // SaveName and SaveValue use this to hand the stored bounds to the check next to the text being
  // edited.
  com::Variant value;
  com::ThrowIfFailed(filter.GetEffect(static_cast<LONG>(code), &value));
  return com::ToText(value);
}

// Stores a row that only stores a value and copies its text into the value cell, unless the
// rule leaves the row as it is.
void StoreFilterRow(const FilterSaveRow& saved, int32_t row, IVxFilter& filter, ControlManager& cm,
                    const VXConst& labels) {
  // The cell is written last. If storing throws, it keeps its old text and the exception goes up
  // to Save. An early return leaves the cell alone as well.
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  const auto code = static_cast<LONG>(saved.code);
  std::string text;
  switch (saved.rule) {
    case FSR::Text:
      text = panels::Present(cm.TxtAscii()).Text();
      VexloUtils::PutObjectEffect(&filter, saved.code, text);
      break;
    case FSR::UnicodeText:
      text = panels::Present(cm.TxtUnicode()).Text();
      VexloUtils::PutObjectEffect(&filter, saved.code, text);
      break;
    case FSR::List:
      text = panels::Present(cm.cmbList()).Text();
      VexloUtils::PutEnumObjectEffect(&filter, saved.code, text);
      break;
    case FSR::Status:
      text = panels::Present(cm.cmbList()).Text();
      // An empty choice means no status at all, which is not the same as Disabled: that one is
      // stored as 0.
      if (text.empty()) {
        if (!FilterSaveEffectIsSet(filter, saved.code)) return;
        com::ThrowIfFailed(filter.RemoveEffect(code));
      } else if (text == labels.Enabled()) {
        com::ThrowIfFailed(filter.SetEffect(code, com::Variant(int32_t{1})));
      } else if (text == labels.Disabled()) {
        com::ThrowIfFailed(filter.SetEffect(code, com::Variant(int32_t{0})));
      }
      break;
    case FSR::Font:
      text = panels::Present(cm.cmbList()).Text();
      if (text.empty()) {
        if (!FilterSaveEffectIsSet(filter, saved.code)) return;
        com::ThrowIfFailed(filter.RemoveEffect(code));
      } else {
        LONG index = 0;
        // The list shows font names while the filter stores a number, so the name is looked up
        // here. DisplayValues makes the reverse step with FontName.
        com::ThrowIfFailed(panels::Present(cm.VxFont().Get()).FontIndex(com::Bstr(text), &index));
        com::ThrowIfFailed(filter.SetEffect(
            code, com::Variant(com::ToInt16(com::Variant(static_cast<int32_t>(index))))));
      }
      break;
    case FSR::Symmetry:
      text = panels::Present(cm.cmbList()).Text();
      // No Symmetry has no stored number here: it is expressed by the effect being absent, just as
      // the empty entry is.
      if (text.empty() || text == labels.NoSymmetry()) {
        if (!FilterSaveEffectIsSet(filter, saved.code)) return;
        com::ThrowIfFailed(filter.RemoveEffect(code));
      } else {
        com::ThrowIfFailed(
            filter.SetEffect(code, com::Variant(VexloUtils::LabelToEffectValue(text))));
      }
      break;
    // Save sends these three to their own members and does not call this function for them. The
    // return keeps the cell unchanged should one arrive here.
    case FSR::Name:
    case FSR::Value:
    case FSR::Symbol:
      return;
  }
  grid.SetTextMatrix(row, 1, text);
}

}  // namespace

// Stores the row the user has just edited. Its position is compared with the position of each
// label in the blocks of the selected tab, and the matching row's rule does the work. Then the
// picture colour is saved and the preview redrawn. A refused name or value returns before both, as
// nothing was stored.
void PropertyFilterPanel::Save() {
  try {
    ControlManager& cm = Cm();
    const int32_t row = com::ToInt16(com::Variant(panels::Present(cm.Grid()).RowSel()));
    const VXConst& labels = Labels();
    IVxFilter& filter = Filter();
    // Pairs each tab's label with its rows. A new table needs an entry here as well as in
    // FilterPanelGroups, or its rows would show without being saved.
    const struct {
      std::string (VXConst::*tab)() const;
      std::span<const FilterSaveRow> rows;
    } blocks[] = {
        {&VXConst::General, kFilterGeneralSaves},
        {&VXConst::Effects, kFilterEffectsSaves},
        {&VXConst::Frame, kFilterFrameSaves},
        {&VXConst::Others, kFilterOthersSaves},
    };
    for (const auto& block : blocks) {
      // Read afresh: a new symbol rebuilds the tabs.
      const std::string key = SelectedTabKey();
      // On the All tab no block is passed over, because its sorted rows come from all four tables.
      if (key != (labels.*block.tab)() && key != labels.All()) continue;
      for (const FilterSaveRow& saved : block.rows) {
        // A row of the other twin is not in this filter's grid, so it is left out before its label
        // is looked for.
        if (saved.twin == FilterSaveTwin::Bounded && !twin_.bounded) continue;
        if (saved.twin == FilterSaveTwin::Discrete && twin_.bounded) continue;
        const std::string label = (labels.*saved.label)();
        // The search gives the label's current position, which is what makes saving work on the
        // sorted All tab too.
        if (cm.GetRow(label) != row) continue;
        if (saved.rule == FSR::Name) {
          if (!SaveName(row)) return;
        } else if (saved.rule == FSR::Value) {
          if (!SaveValue(row, label)) return;
        } else if (saved.rule == FSR::Symbol) {
          SaveSymbolName(row);
        } else {
          StoreFilterRow(saved, row, filter, cm, labels);
        }
      }
    }
    cm.SavePictureColor();
    ShowPreview();
  } catch (const std::exception& failure) {
    // A standard exception ends here and is shown to the user instead of reaching the grid's
    // event. The title names the twin's class, so the two kinds of filter can be told apart in the
    // message.
    ShowFailureBox(failure,
                   FailureTitle(kFilterSaveFailureTitle, std::string(twin_.className) + ".Save"));
  }
}

// Has the filter checked, as it would look after the edit, within its property. A discrete filter
// passes its single value as lower, and upper is then ignored. On false, conflict holds the text
// that RefuseValue shows.
bool PropertyFilterPanel::CheckFilter(const std::string& name, const std::string& lower,
                                      const std::string& upper, std::string& conflict) {
  // The property comes from the default instance of the filter window, not from the filter itself,
  // so that window must hold the property this filter belongs to.
  IVxProperty* property = ui::App().DefaultInstance<frmVXFilterEffect>().PropertyF().Get();
  LONG position = 0;
  com::ThrowIfFailed(Filter().Position(&position));
  if (twin_.bounded)
    return VexloUtils::CheckBoundedFilter(property, name, lower, upper, position, conflict);
  return VexloUtils::CheckDiscreteFilter(property, name, lower, position, conflict);
}

void PropertyFilterPanel::RefuseValue(const std::string& conflict) {
  // Tells the user and changes nothing. The callers return false afterwards, which makes Save
  // stop.
  ui::MsgBox(ResolveResString(kFilterInvalidValue, {com::Variant("#1"), com::Variant(conflict)}),
             ui::vbOKOnly | ui::vbExclamation, Labels().TryAgain());
}

// Returns false only when the check refuses the name. An empty text counts as success but changes
// nothing: the filter keeps its name, and the cell is not touched.
bool PropertyFilterPanel::SaveName(int32_t row) {
  ControlManager& cm = Cm();
  const std::string name = panels::Present(cm.TxtUnicode()).Text();
  if (name.empty()) return true;
  IVxFilter& filter = Filter();
  // A discrete filter's one value stands in the lower value's place.
  const std::string lower = FilterStoredValue(
      filter, twin_.bounded ? FilterSaveCode::LowerValue : FilterSaveCode::FilterValue);
  const std::string upper =
      twin_.bounded ? FilterStoredValue(filter, FilterSaveCode::UpperValue) : std::string();
  std::string conflict;
  // The check comes before SetName, so a refused name does not reach the filter.
  if (!CheckFilter(name, lower, upper, conflict)) {
    RefuseValue(conflict);
    return false;
  }
  com::ThrowIfFailed(filter.SetName(com::Bstr(name)));
  panels::Present(cm.Grid()).SetTextMatrix(row, 1, name);
  return true;
}

// Stores the lower, upper or single value, depending on the label. As in SaveName, false means
// refused, and true also covers the cases in which nothing had to change.
bool PropertyFilterPanel::SaveValue(int32_t row, const std::string& label) {
  ControlManager& cm = Cm();
  IVxFilter& filter = Filter();
  const VXConst& labels = Labels();
  // Stands for a discrete filter's Value row, and is replaced when the label is that of one of the
  // two bounds.
  FilterSaveCode code = FilterSaveCode::FilterValue;
  if (label == labels.LowerValue()) code = FilterSaveCode::LowerValue;
  if (label == labels.UpperValue()) code = FilterSaveCode::UpperValue;
  const std::string text = panels::Present(cm.TxtUnicode()).Text();
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  // Clearing a value removes the effect without a check. If it was not set, there is nothing to
  // remove and the cell stays as it is.
  if (text.empty()) {
    if (!FilterSaveEffectIsSet(filter, code)) return true;
    com::ThrowIfFailed(filter.RemoveEffect(static_cast<LONG>(code)));
    grid.SetTextMatrix(row, 1, std::string());
    return true;
  }

  std::string lower = text;
  std::string upper;
  // The check needs both bounds, but only one is being edited, so the other is read from the
  // filter. With 10 and 20 stored and 15 typed as the upper value, 10 and 15 are checked.
  if (twin_.bounded) {
    lower = code == FilterSaveCode::LowerValue
                ? text
                : FilterStoredValue(filter, FilterSaveCode::LowerValue);
    upper = code == FilterSaveCode::UpperValue
                ? text
                : FilterStoredValue(filter, FilterSaveCode::UpperValue);
  }
  std::string conflict;
  if (!CheckFilter(panels::NameOf(filter), lower, upper, conflict)) {
    RefuseValue(conflict);
    return false;
  }
  // Stored as the text that was typed, not as a number, once the check has passed.
  com::ThrowIfFailed(filter.SetEffect(static_cast<LONG>(code), com::Variant(text)));
  grid.SetTextMatrix(row, 1, text);
  return true;
}

// Changes the symbol the filter is drawn with, and everything that depends on it: the effect is
// stored, the sub-symbol effects are fitted to the new symbol, and the tabs are rebuilt last so
// that they show the result.
void PropertyFilterPanel::SaveSymbolName(int32_t row) {
  ControlManager& cm = Cm();
  IVxFilter& filter = Filter();
  const std::string name = panels::Present(cm.TxtUnicode()).Text();
  // Committing the name that is already stored ends here, which spares the alignment and the
  // rebuild.
  if (auto stored = panels::EffectIfSet(filter, static_cast<LONG>(FilterSaveCode::SymbolName))) {
    // An own symbol takes any other name unchecked; the empty one removes it.
    if (com::ToText(*stored) == name) return;
  } else {
    com::ComPtr<IVxLibrarySymbol> symbol;
    com::ThrowIfFailed(Project().GetSymbol(com::Bstr(name), symbol.ReleaseAndGetAddressOf()));
    // A filter without a symbol of its own accepts just the names the project knows. For any other
    // name nothing is stored and no message appears.
    if (!symbol) return;
  }
  VexloUtils::PutObjectEffect(&filter, FilterSaveCode::SymbolName, name);
  panels::Present(cm.Grid()).SetTextMatrix(row, 1, name);
  // Must run after the symbol is stored and before InitTab, which lists the sub symbols from the
  // effects set here.
  AlignSubSymbolEffects(name);
  InitTab(SelectedTabKey());
}

// Fits the sub-symbol effects to a symbol in two steps: effects on names it lacks are removed,
// then each of its names without a marker gets one. With effects on A and B and a symbol made of B
// and C, A loses its effects, B keeps them and C is marked.
void PropertyFilterPanel::AlignSubSymbolEffects(const std::string& symbolName) {
  IVxFilter& filter = Filter();
  com::ComPtr<IVxLibrarySymbol> symbol;
  com::ThrowIfFailed(Project().GetSymbol(com::Bstr(symbolName), symbol.ReleaseAndGetAddressOf()));
  // A name without a symbol in the project, such as one just removed, falls back to the symbol of
  // the owning element type, so the effects are then fitted to that one.
  com::ComPtr<IVxSubSymbolList> subSymbols =
      symbol ? VexloUtils::GetSymbol(symbol.Get())
             : VexloUtils::GetElementTypeSymbol(OwningElementType().Get(), &Project());
  const std::vector<std::string> names = SubSymbolNames(panels::Present(subSymbols.Get()));
  for (const SubSymbolEntry& entry : SubSymbolEntries()) {
    // An entry is one name with one code, so a dropped sub symbol with several effects is removed
    // in as many calls.
    if (std::find(names.begin(), names.end(), entry.name) == names.end())
      com::ThrowIfFailed(filter.RemoveSubSymbolEffect(com::Bstr(entry.name), entry.code));
  }
  for (const std::string& name : names) {
    VARIANT_BOOL marked = VARIANT_FALSE;
    // Tests the marker alone. A name that is already marked is left alone, so effects set earlier
    // on a sub symbol that both symbols share survive the change.
    com::ThrowIfFailed(filter.IsSubSymbolEffectSet(com::Bstr(name), kMarkerCode, &marked));
    if (marked != VARIANT_TRUE) MarkSubSymbol(name);
  }
}

}  // namespace designer
