// PropertyFilterPanel: the editor of each row, the row button "..." and the host's Add and
// Delete buttons.
#include <string>
#include <vector>

#include "PanelCalls.h"
#include "com/Variant.h"
#include "dialogs/frmVXAddModel.h"
#include "foundation/IVxObjApp.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/VXConst.h"
#include "panels/PropertyFilterPanel.h"
#include "panels/frmVXSubElement.h"
#include "schematic/UserInterfaces.h"
#include "ui/Application.h"
#include "ui/CommandButton.h"
#include "ui/Constants.h"
#include "ui/HFlexGrid.h"
#include "ui/UnicodeTextBox.h"

namespace designer {
namespace {

// The symbol browser's flag for choosing a sub symbol (True; the grid's own browse button
// passes False).
constexpr LONG kBrowseForSubSymbol = -1;

}  // namespace

// Chooses the editor for a row that is entered and returns it, or nullptr when the row has none. A
// null result can still have effects: the Sub Symbols tab places its buttons and sets Delete, and
// the Synthesis tab shows the colour of the row.
ui::Control* PropertyFilterPanel::SetEdtControl(int32_t row) {
  ControlManager& cm = Cm();
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  if (!IsRowEditable(grid.TextMatrix(row, 0))) return nullptr;
  const VXConst& labels = Labels();
  const std::string key = SelectedTabKey();

  if (key == labels.SubElement()) {
    if (grid.Rows() == 0) return nullptr;
    cm.MoveBtnEdt();
    cm.MoveBtnExt();
    panels::Present(cm.BtnExt()).SetToolTipText(labels.Edit());
    // The own sub symbols come first; only an added one can be deleted.
    com::ComPtr<IVxSubSymbolList> base = BaseSubSymbols();
    // With three base sub symbols, rows 0 to 2 are own and row 3 is the first added one. Without a
    // base list each row counts as added. This holds as long as DisplaySubSymbols lists the base
    // names first.
    const bool own = base && row < panels::CountOf(*base.Get());
    if (ui::CommandButton* remove = m_container->BtnDelete()) remove->SetEnabled(!own);
    return nullptr;
  }

  if (key == labels.Synthesis()) {
    const std::string effect = grid.TextMatrix(row, 1);
    if (effect == labels.FillColor() || effect == labels.TextColor() ||
        effect == labels.LineColor() || effect == labels.FrameLineColor() ||
        effect == labels.FrameFillColor()) {
      cm.MoveBtnClr();
      IVxColorDialog& colors = panels::Present(cm.VxColor().Get());
      // The cell holds the colour as text. The colour dialog takes it as a number and gives back
      // its red, green and blue parts for the swatch.
      com::ThrowIfFailed(colors.SetColor(com::ToInt32(com::Variant(grid.TextMatrix(row, 2)))));
      LONG red = 0, green = 0, blue = 0;
      com::ThrowIfFailed(colors.Red(&red));
      com::ThrowIfFailed(colors.Green(&green));
      com::ThrowIfFailed(colors.Blue(&blue));
      // Red goes into the lowest byte, then green, then blue: 255, 128 and 0 give 255 + 32768 =
      // 33023.
      panels::Present(cm.PicColor()).SetBackColor(red | (green << 8) | (blue << 16));
    }
    // The Synthesis tab is read only: its effects are edited in the sub-symbol window.
    return nullptr;
  }

  // SaveName and SaveValue read the Unicode text box, so these rows must be edited there. The
  // value rows follow the twin, matching the rows that the grid shows.
  std::vector<std::string> unicodeRows{labels.Name()};
  if (twin_.bounded) {
    unicodeRows.push_back(labels.LowerValue());
    unicodeRows.push_back(labels.UpperValue());
  } else {
    unicodeRows.push_back(labels.Value());
  }
  for (const std::string& label : unicodeRows) {
    // Compares positions, not texts, since the sort on the All tab can put a label in any row.
    if (cm.GetRow(label) != row) continue;
    cm.MoveTxtUnicode();
    return cm.TxtUnicode();
  }
  return cm.SetEdtControl(row);
}

// Serves two cases: a line of the Sub Symbols tab opens the sub-symbol window, and the text font
// row opens the font choice. On other rows the click does nothing.
void PropertyFilterPanel::ClickOnExtBtn(int32_t row) {
  ControlManager& cm = Cm();
  const VXConst& labels = Labels();
  if (SelectedTabKey() == labels.SubElement()) {
    EditSubSymbol(row);
  } else if (cm.GetRow(labels.TextFont()) == row) {
    cm.EditFont();
  }
}

void PropertyFilterPanel::EditSubSymbol(int32_t row) {
  ui::HFlexGrid& grid = panels::Present(Cm().Grid());
  // The window is set up through its default instance before it is shown, then that instance is
  // discarded, so the next call starts without the filter and name given here.
  auto& window = ui::App().DefaultInstance<frmVXSubElement>();
  window.SetObjet(com::ComPtr<IUnknown>(m_filter));
  window.SetCurInfo(this);
  window.SetForW(frmVXSubElement::kForFilter);
  window.SetSymbName(grid.TextMatrix(grid.RowSel(), 0));
  // No owner window; the window saves and redisplays this panel when it unloads.
  window.Show(ui::vbModal);
  ui::App().DiscardDefaultInstance<frmVXSubElement>();
  // The redisplay moved the current cell, so the row the user came from is selected again.
  grid.SetRow(row);
}

// A link's filter gets a pattern model and any other filter a sub symbol. Both ways end with a
// rebuild on the tab that lists the addition and with the drawing marked as modified.
void PropertyFilterPanel::ClickOnAdd() {
  ControlManager& cm = Cm();
  const VXConst& labels = Labels();
  std::string tab;
  if (ForLink()) {
    auto& dialog = ui::App().DefaultInstance<frmVXAddModel>();
    if (twin_.bounded) {
      dialog.SetBoundedProp(panels::ViewedAs<IVxBoundedFilter>(Filter()));
      dialog.Setfwhat(frmVXAddModel::kPatternModelOfBoundedFilter);
    } else {
      dialog.SetDiscreteProp(panels::ViewedAs<IVxDiscreteFilter>(Filter()));
      dialog.Setfwhat(frmVXAddModel::kPatternModelOfDiscreteFilter);
    }
    dialog.SetProject(cm.VxProject());
    dialog.Show(ui::vbModal, cm.CurrentForm());
    ui::App().DiscardDefaultInstance<frmVXAddModel>();
    // The dialog tells nothing: the tabs are rebuilt whatever the user did.
    tab = labels.PatternModel();
  } else {
    IVxSymbolBrowser& browser = panels::Present(cm.VxBrowser().Get());
    VARIANT_BOOL chosen = VARIANT_FALSE;
    com::ThrowIfFailed(browser.Browse(com::Bstr(), FontNumber(), kBrowseForSubSymbol, &chosen));
    // Leaving the browser without a choice ends here, so the tabs stay as they are and the drawing
    // is not marked as modified.
    if (chosen != VARIANT_TRUE) return;
    com::Bstr name;
    com::ThrowIfFailed(browser.ChosenSymbol(&name));
    MarkSubSymbol(name.str());
    tab = labels.SubElement();
  }
  InitTab(tab);
  panels::Present(cm.VxVxo().get()).SetModified(true);
}

// Deletes by the name in the selected row, which is read before InitTab rebuilds the grid. On the
// Sub Symbols tab each entry of that name is removed, its marker included, since a remaining one
// would put the name back in the list.
void PropertyFilterPanel::ClickOnDelete() {
  ControlManager& cm = Cm();
  cm.HideInformation();
  const VXConst& labels = Labels();
  const std::string key = SelectedTabKey();
  const ui::HFlexGrid& grid = panels::Present(cm.Grid());
  const std::string name = grid.TextMatrix(grid.RowSel(), 0);
  IVxFilter& filter = Filter();

  if (key == labels.SubElement()) {
    for (const SubSymbolEntry& entry : SubSymbolEntries()) {
      if (entry.name == name)
        com::ThrowIfFailed(filter.RemoveSubSymbolEffect(com::Bstr(entry.name), entry.code));
    }
  } else if (key == labels.PatternModel()) {
    // Collected first: removing changes the filter's list.
    com::ComPtr<IVxPatternModelList> models;
    com::ThrowIfFailed(filter.PatternModels(models.ReleaseAndGetAddressOf()));
    const LONG count = panels::CountOf(panels::Present(models.Get()));
    // Holds a reference to each match, so the models stay valid while the filter drops them.
    // Models that share the name are all removed.
    std::vector<com::ComPtr<IVxPatternModel>> matching;
    for (LONG index = 1; index <= count; ++index) {
      com::ComPtr<IVxPatternModel> model;
      com::ThrowIfFailed(models->Item(index, model.ReleaseAndGetAddressOf()));
      if (panels::NameOf(panels::Present(model.Get())) == name) matching.push_back(model);
    }
    for (const auto& model : matching) com::ThrowIfFailed(filter.RemovePatternModel(model.Get()));
  }
  InitTab(key);
}

}  // namespace designer
