// InfoSubElement: Save. The committed row is found among the rows of the selected tab's tables
// and stores one effect of the sub symbol: a typed text as a string, a list label as its 32-bit
// value, a font as its 16-bit index; an empty entry removes a set effect.
#include <exception>
#include <span>
#include <string>

#include "PanelCalls.h"
#include "PanelFonts.h"
#include "SubElementPanel.h"
#include "com/ComError.h"
#include "com/Variant.h"
#include "com/VbError.h"
#include "foundation/FailureBox.h"
#include "foundation/StringService.h"
#include "grid/ControlManager.h"
#include "grid/GraphicParameterCodes.h"
#include "grid/VXConst.h"
#include "grid/VexloUtils.h"
#include "panels/InfoSubElement.h"
#include "ui/ComboBox.h"
#include "ui/HFlexGrid.h"
#include "ui/TextBox.h"

namespace designer {
namespace {

// Strings 15001 "Unable to update" and 11618 "Invalid value: '#1'".
constexpr LONG kSubElementSaveFailureTitle = 15001;
constexpr LONG kSubElementInvalidValue = 11618;
// "Invalid property value".
constexpr uint32_t kSubElementInvalidValueError = 380;

// Whether `text` is a label of the code's value lists. The list editor takes typed texts too,
// and a text that is no label would be stored as 0, a number the row may not even list.
bool IsSubElementListLabel(GraphicParameterCode code, const std::string& text) {
  for (const VexloUtils::Vocabulary* list : VexloUtils::CodeValueLists(code)) {
    for (const VexloUtils::VocabularyEntry& entry : list->entries) {
      if (VexloUtils::EffectLabel(entry.labelId) == text) return true;
    }
  }
  return false;
}

// Stores the row's text, empty for none, and answers whether the cell takes `text`.
bool StoreSubElementRow(SubElementPanel::Effects& effects, const SubElementPanel::Row& saved,
                        const std::string& text, bool empty) {
  const LONG code = CodeNumber(saved.code);
  if (empty) {
    if (!panels::EffectIfSet(effects, code)) return false;
    com::ThrowIfFailed(effects.RemoveEffect(code));
    return true;
  }
  if (saved.value == SubElementPanel::Value::Text) {
    com::ThrowIfFailed(effects.SetEffect(code, com::Variant(text)));
    return true;
  }
  if (!IsSubElementListLabel(saved.code, text)) {
    throw com::ComError(
        com::VbErrorNumber(kSubElementInvalidValueError),
        ResolveResString(kSubElementInvalidValue, {com::Variant("#1"), com::Variant(text)}));
  }
  com::ThrowIfFailed(effects.SetEffect(code, com::Variant(VexloUtils::LabelToEffectValue(text))));
  return true;
}

}  // namespace

void InfoSubElement::Save() {
  try {
    ControlManager& cm = Cm();
    ui::HFlexGrid& grid = panels::Present(cm.Grid());
    const int32_t row = grid.RowSel();
    const VXConst& labels = Labels();
    SubElementPanel::Effects effects(m_objet.Get(), m_symbName);

    for (std::span<const SubElementPanel::Row> table :
         SubElementPanel::TablesOf(SelectedTabKey(), labels)) {
      for (const SubElementPanel::Row& saved : table) {
        if (saved.value == SubElementPanel::Value::Section ||
            cm.GetRow((labels.*saved.label)()) != row)
          continue;
        if (saved.value == SubElementPanel::Value::Font) {
          grid.SetTextMatrix(row, 1, panels::StoreFontChoice(effects, cm));
          continue;
        }
        const std::string text = saved.value == SubElementPanel::Value::Text
                                     ? panels::Present(cm.TxtAscii()).Text()
                                     : panels::Present(cm.cmbList()).Text();
        // "No Symmetry" is no symmetry effect: choosing it removes the effect.
        const bool empty = text.empty() || (saved.code == GraphicParameterCode::Symmetry &&
                                            text == labels.NoSymmetry());
        if (StoreSubElementRow(effects, saved, text, empty)) grid.SetTextMatrix(row, 1, text);
      }
    }
    cm.SavePictureColor();
    RefreshPreview(m_objet.Get());
  } catch (const std::exception& failure) {
    ShowFailureBox(failure, FailureTitle(kSubElementSaveFailureTitle, "InfoSubElement.Save"));
  }
}

}  // namespace designer
