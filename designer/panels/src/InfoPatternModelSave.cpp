// InfoPatternModel: Save. The committed row is found among the rows of the selected tab's
// tables; the name renames the model, every other row stores one effect.
#include <exception>
#include <span>
#include <string>

#include "PanelCalls.h"
#include "PanelFonts.h"
#include "PatternModelRows.h"
#include "com/Bstr.h"
#include "com/ComError.h"
#include "com/Variant.h"
#include "foundation/FailureBox.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/VXConst.h"
#include "grid/VexloUtilsEffects.h"
#include "panels/InfoPatternModel.h"
#include "schematic/UserInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/HFlexGrid.h"
#include "ui/TextBox.h"
#include "ui/UnicodeTextBox.h"

namespace designer {
namespace {

// String 15001, "Unable to update".
constexpr LONG kPatternModelSaveFailureTitle = 15001;

// Stores the editor's text of `saved` into the model; returns the text the cell takes.
std::string StorePatternModelRow(const PatternModelPanel::Row& saved, IVxPatternModel& model,
                                 ControlManager& cm) {
  switch (saved.value) {
    case PatternModelPanel::Value::Content: {
      std::string text = panels::Present(cm.TxtUnicode()).Text();
      VexloUtils::PutPatternModelEffect(&model, saved.code, text);
      return text;
    }
    case PatternModelPanel::Value::Text: {
      std::string text = panels::Present(cm.TxtAscii()).Text();
      VexloUtils::PutPatternModelEffect(&model, saved.code, text);
      return text;
    }
    case PatternModelPanel::Value::List: {
      std::string text = panels::Present(cm.cmbList()).Text();
      VexloUtils::PutEnumPatternModelEffect(&model, saved.code, text);
      return text;
    }
    case PatternModelPanel::Value::Font:
      return panels::StoreFontChoice(model, cm);
    case PatternModelPanel::Value::Section:
    case PatternModelPanel::Value::Name:
      break;
  }
  return {};
}

}  // namespace

void InfoPatternModel::Save() {
  try {
    if (!m_patternModel) return;
    ControlManager& cm = Cm();
    ui::HFlexGrid& grid = panels::Present(cm.Grid());
    const int32_t row = grid.RowSel();
    const VXConst& labels = Labels();

    for (std::span<const PatternModelPanel::Row> table :
         PatternModelPanel::TablesOf(SelectedTabKey(), labels)) {
      for (const PatternModelPanel::Row& saved : table) {
        if (saved.value == PatternModelPanel::Value::Section ||
            cm.GetRow((labels.*saved.label)()) != row)
          continue;
        if (saved.value == PatternModelPanel::Value::Name) {
          SaveName(row);
        } else {
          grid.SetTextMatrix(row, 1, StorePatternModelRow(saved, *m_patternModel.Get(), cm));
        }
      }
    }
    cm.SavePictureColor();
    ShowPreview();
  } catch (const std::exception& failure) {
    ShowFailureBox(failure, FailureTitle(kPatternModelSaveFailureTitle, "InfoPatternModel.Save"));
  }
}

void InfoPatternModel::SaveName(int32_t row) {
  ControlManager& cm = Cm();
  const std::string name = panels::Present(cm.TxtAscii()).Text();
  // The model checks the name: an empty one, or one another pattern model has, is refused.
  if (name == panels::NameOf(*m_patternModel.Get())) return;
  com::ThrowIfFailed(m_patternModel->SetName(com::Bstr(name)));
  panels::Present(cm.Grid()).SetTextMatrix(row, 1, name);
  m_container->Refresh(name);
}

}  // namespace designer
