// InfoElementTypeTest: the element type panel in the test project editor host, over a new
// project, with what the tests read back from the grid, the tabs and the list view.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "com/FailureInjection.h"
#include "grid/ControlManager.h"
#include "grid/VexloUtils.h"
#include "panels/InfoElementType.h"
#include "panels/testing/PanelTest.h"
#include "schematic/DiagramInterfaces.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "ui/TabStrip.h"

namespace designer::testing {

class InfoElementTypeTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    VexloUtils::LoadEffectValueLabels();
    edit = project.As<IVxProjectEdit>();
    ASSERT_TRUE(edit);
    ASSERT_EQ(S_OK, edit->NewProject());
  }
  void TearDown() override {
    com::testing::ClearFailures();
    PanelTest::TearDown();
  }

  com::ComPtr<IVxElementType> MakeType(const char* name, LONG kind, bool group,
                                       IVxElementType* parent = nullptr) {
    com::ComPtr<IVxElementType> made;
    EXPECT_EQ(S_OK,
              edit->CreateElementType(name, kind, parent, group ? VARIANT_TRUE : VARIANT_FALSE,
                                      made.ReleaseAndGetAddressOf()));
    return made;
  }

  // A symbol of the project's library with the given sub symbols.
  void MakeSymbol(const char* name, const std::vector<const char*>& subSymbols) {
    com::ComPtr<IVxLibrarySymbol> symbol;
    ASSERT_EQ(S_OK, edit->CreateSymbol(name, symbol.ReleaseAndGetAddressOf()));
    for (const char* sub : subSymbols) {
      com::ComPtr<IVxLibrarySymbol> made;
      ASSERT_EQ(S_OK, symbol->CreateSubSymbol(sub, made.ReleaseAndGetAddressOf()));
    }
  }

  // Shows the element type as the project editor does: its pane's buttons hidden first.
  void Show(const com::ComPtr<IVxElementType>& type) {
    host->m_btnAddFlag.SetVisible(false);
    host->m_btnDelete.SetVisible(false);
    host->CtrlManager()->SetInfo(panel);
    panel->Init(*host, type);
  }

  void SelectTab(const std::string& key) { host->m_infTabStrip.SelectKey(key); }
  std::string SelectedTab() const {
    const ui::Tab* tab = host->m_infTabStrip.SelectedItem();
    return tab ? tab->Key() : std::string();
  }
  std::vector<std::string> TabKeys() const {
    std::vector<std::string> keys;
    for (const auto& tab : host->m_infTabStrip.TabList()) keys.push_back(tab->Key());
    return keys;
  }
  std::vector<std::string> RowLabels() const {
    std::vector<std::string> labels;
    const ui::HFlexGrid& grid = host->m_infHFGrid;
    for (int32_t row = 0; row < grid.Rows(); ++row) labels.push_back(grid.TextMatrix(row, 0));
    return labels;
  }
  int32_t RowOf(const std::string& label) const { return host->CtrlManager()->GetRow(label); }
  // The value cell of a row; "<no row>" when the grid has no row of that label.
  std::string Cell(const std::string& label) const {
    const int32_t row = RowOf(label);
    return row < 0 ? "<no row>" : host->m_infHFGrid.TextMatrix(row, 1);
  }
  std::string Shown() const {
    com::Bstr subject;
    EXPECT_EQ(S_OK, host->CtrlManager()->VxPreview()->Shown(&subject));
    return subject.str();
  }

  com::ComPtr<IVxProjectEdit> edit;
  std::shared_ptr<InfoElementType> panel = std::make_shared<InfoElementType>();
};

}  // namespace designer::testing
