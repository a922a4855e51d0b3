// InfoProject: Save. The committed row is found among the rows of the selected tab's tables; at
// most one row is written, since labels are unique within a tab.
#include <exception>
#include <span>
#include <string>

#include "PanelCalls.h"
#include "ProjectRows.h"
#include "com/Bstr.h"
#include "com/ComError.h"
#include "com/Variant.h"
#include "foundation/FailureBox.h"
#include "grid/ControlManager.h"
#include "grid/VXConst.h"
#include "grid/VexloUtilsEffects.h"
#include "panels/InfoProject.h"
#include "schematic/UserInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/HFlexGrid.h"
#include "ui/TextBox.h"
#include "ui/UnicodeTextBox.h"

namespace designer {
namespace {

// String 15001, "Unable to update".
constexpr LONG kProjectSaveFailureTitle = 15001;

// Stores the editor's text of `saved` into the project; returns the text the cell takes.
std::string StoreProjectRow(const ProjectPanel::Row& saved, IVxProject& project,
                            ControlManager& cm) {
  switch (saved.value) {
    case ProjectPanel::Value::Text: {
      std::string text = panels::Present(cm.TxtAscii()).Text();
      VexloUtils::PutProjectParameter(&project, saved.code, text);
      return text;
    }
    case ProjectPanel::Value::Symbol: {
      std::string text = panels::Present(cm.TxtUnicode()).Text();
      VexloUtils::PutProjectParameter(&project, saved.code, text);
      return text;
    }
    case ProjectPanel::Value::List: {
      std::string text = panels::Present(cm.cmbList()).Text();
      VexloUtils::PutEnumProjectParameter(&project, saved.code, text);
      return text;
    }
    case ProjectPanel::Value::Font: {
      // The empty entry is looked up too: the font list refuses a name it does not hold.
      std::string text = panels::Present(cm.cmbList()).Text();
      LONG index = 0;
      com::ThrowIfFailed(panels::Present(cm.VxFont().Get()).FontIndex(com::Bstr(text), &index));
      com::ThrowIfFailed(project.SetParameter(
          CodeNumber(saved.code), com::Variant(com::ToInt16(com::Variant(int32_t{index})))));
      return text;
    }
    case ProjectPanel::Value::HighlightText: {
      std::string text = panels::Present(cm.TxtAscii()).Text();
      VexloUtils::PutProjectHighlightEffect(&project, saved.code, text);
      return text;
    }
    case ProjectPanel::Value::HighlightList: {
      std::string text = panels::Present(cm.cmbList()).Text();
      VexloUtils::PutEnumProjectHighlightEffect(&project, saved.code, text);
      return text;
    }
    case ProjectPanel::Value::Section:
      break;
  }
  return {};
}

// An empty text leaves a parameter's cell as it is, since the parameter kept its value; the
// default symbols and the highlight effects take it.
bool CellTakesEmptyText(const ProjectPanel::Row& saved, bool highlightTab) {
  return highlightTab || saved.value == ProjectPanel::Value::Symbol ||
         saved.value == ProjectPanel::Value::HighlightText ||
         saved.value == ProjectPanel::Value::HighlightList;
}

}  // namespace

void InfoProject::Save() {
  SaveRow();
}

bool InfoProject::SaveRow() {
  try {
    ControlManager& cm = Cm();
    if (!m_project) return false;
    ui::HFlexGrid& grid = panels::Present(cm.Grid());
    const int32_t row = grid.RowSel();
    const std::string key = SelectedTabKey();
    const VXConst& labels = Labels();
    const bool highlightTab = key == labels.Highlight();

    for (std::span<const ProjectPanel::Row> table : ProjectPanel::TablesOf(key, labels)) {
      for (const ProjectPanel::Row& saved : table) {
        if (saved.value == ProjectPanel::Value::Section ||
            cm.GetRow((labels.*saved.label)()) != row)
          continue;
        const std::string text = StoreProjectRow(saved, *m_project.Get(), cm);
        if (!text.empty() || CellTakesEmptyText(saved, highlightTab))
          grid.SetTextMatrix(row, 1, text);
      }
    }
    cm.SavePictureColor();
    return true;
  } catch (const std::exception& failure) {
    ShowFailureBox(failure, FailureTitle(kProjectSaveFailureTitle, "InfoProject.Save"));
    return false;
  }
}

}  // namespace designer
