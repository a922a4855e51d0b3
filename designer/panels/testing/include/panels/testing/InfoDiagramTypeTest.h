// InfoDiagramTypeTest: the diagram type panel's fixture: the project editor host with a new
// project holding the diagram type "Feeders", the schematic components registered and the
// designer's policy (no All tab).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "com/ClassIdentifier.h"
#include "com/FailureInjection.h"
#include "com/OutParam.h"
#include "foundation/BuilderRuleProxy.h"
#include "grid/ControlManager.h"
#include "grid/PlexisUtil.h"
#include "grid/PlexisUtilBuilders.h"
#include "grid/VexloUtils.h"
#include "panels/InfoDiagramType.h"
#include "panels/testing/PanelTest.h"
#include "schematic/BuilderInterfaces.h"
#include "schematic/Components.h"
#include "schematic/UserDataKey.h"
#include "testing/TestComponents.h"
#include "ui/ComboBox.h"
#include "ui/HFlexGrid.h"
#include "ui/MessageBox.h"
#include "ui/Recorder.h"
#include "win/testing/ScopedRegistryRoot.h"

namespace designer::testing {

// A stored class identifier whose value is the text given, letter case kept.
class TextClassIdentifier : public com::ComObject<IClassIdentifier> {
 public:
  std::string text;
  HRESULT Value(com::Variant* value) override { return com::Out(value, com::Variant(text)); }
  HRESULT SetValue(const com::Variant& value) override {
    text = com::ToText(value);
    return S_OK;
  }
  HRESULT Compare(IClassIdentifier*, VARIANT_BOOL*) override { return E_NOTIMPL; }
};

class InfoDiagramTypeTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    VexloUtils::LoadEffectValueLabels();
    schematic::RegisterComponents();
    PlexisUtil::ResetBuilderLists();
    ASSERT_EQ(project.As<IVxProjectEdit>()->NewProject(), S_OK);
    Start::Program().g_oProject = project;
    // The designer's policy: no All tab.
    vxo->hiddenLabels = {"All"};
    feeders = NewDiagramType("Feeders");
  }
  void TearDown() override {
    com::testing::ClearFailures();
    PlexisUtil::ResetBuilderLists();
    panel.reset();
    PanelTest::TearDown();
  }

  com::ComPtr<IVxDiagramType> NewDiagramType(const std::string& name,
                                             IVxDiagramType* parent = nullptr) {
    com::ComPtr<IVxDiagramType> made;
    EXPECT_EQ(project.As<IVxProjectEdit>()->CreateDiagramType(name, parent,
                                                              made.ReleaseAndGetAddressOf()),
              S_OK);
    return made;
  }
  com::ComPtr<IVxElementType> NewElementType(const std::string& name,
                                             IVxElementType* parent = nullptr) {
    com::ComPtr<IVxElementType> made;
    EXPECT_EQ(project.As<IVxProjectEdit>()->CreateElementType(name, 2006, parent, VARIANT_FALSE,
                                                              made.ReleaseAndGetAddressOf()),
              S_OK);
    return made;
  }
  // A stored class identifier of that text on the diagram type: "_BuilderCLSID" or
  // "_AlgorithmCLSID".
  static void StoreClsid(IVxDiagramType* diagramType, const std::string& text,
                         void (*store)(IUnknown*, IClassIdentifier*)) {
    com::ComPtr<TextClassIdentifier> clsid;
    ASSERT_EQ(com::MakeObject(&clsid), S_OK);
    clsid->text = text;
    store(diagramType, clsid.Get());
  }
  // A stored diagram class on "Feeders", as a diagram type saved into the dataset has.
  com::ComPtr<FakeDiagramClass> StoreDiagramClass() {
    com::ComPtr<FakeDiagramClass> diagramClass;
    EXPECT_EQ(com::MakeObject(&diagramClass), S_OK);
    EXPECT_EQ(feeders.As<IVxUserDataValues>()->SetValue(
                  schematic::UserDataKey(PlexisUtil::kDiagramClass).Get(),
                  com::Variant(static_cast<IVxValueObject*>(diagramClass.Get()))),
              S_OK);
    return diagramClass;
  }
  static void UseBuilder(IVxDiagramType* diagramType, const std::string& text) {
    StoreClsid(diagramType, text, PlexisUtil::SetBuilderCLSID);
  }

  // A rule entry reducing the nodes of `elementType`, with a rule object unless `withObject`
  // is false. The rule object has not seen the settings yet.
  com::ComPtr<BuilderRuleProxy> AddRule(const std::string& elementType, bool withObject = true) {
    auto rule = PlexisUtil::AddRule(feeders.Get(), 99);
    rule->PropertySet()->SetValue("ElementType", com::Variant(elementType));
    if (withObject) {
      com::ComPtr<IVxBuilderRule> object;
      EXPECT_EQ(com::CreateObject(schematic::kClsidNodeReductionRule, &object), S_OK);
      rule->SetSchematicRule(object.Get());
    }
    return rule;
  }

  // Shows the diagram type as the project editor does, with the tab of that key selected
  // before (none: the strip as it is).
  void Show(com::ComPtr<IVxDiagramType> diagramType, const std::string& key = {}) {
    if (!key.empty()) {
      host->m_infTabStrip.TabList().Clear();
      host->m_infTabStrip.TabList().Add(0, key, key);
    }
    host->CtrlManager()->SetInfo(panel);
    panel->Init(*host, std::move(diagramType));
  }
  std::vector<std::string> TabKeys() {
    std::vector<std::string> keys;
    for (const auto& tab : host->m_infTabStrip.TabList()) keys.push_back(tab->Key());
    return keys;
  }
  std::string SelectedKey() {
    const ui::Tab* selected = host->m_infTabStrip.SelectedItem();
    return selected ? selected->Key() : "<none>";
  }
  ui::HFlexGrid& Grid() { return host->m_infHFGrid; }
  // Column `col` of the row labelled `label`, "<absent>" without such a row.
  std::string Value(const std::string& label, int32_t col = 1) {
    const int32_t row = host->CtrlManager()->GetRow(label);
    return row < 0 ? "<absent>" : Grid().TextMatrix(row, col);
  }
  std::vector<std::string> GridRow(int32_t row) {
    std::vector<std::string> cells;
    for (int32_t col = 0; col < Grid().Cols(); ++col) cells.push_back(Grid().TextMatrix(row, col));
    return cells;
  }
  const std::vector<ui::MessageBoxRecord>& Boxes() { return ui::Records().messageBoxes; }

  // The panel's editor of cell (row, col), asked as the controller does once the floating
  // controls are hidden; the extension button's tool tip reads "kept" before.
  ui::Control* Enter(int32_t row, int32_t col = 1) {
    ControlManager& cm = *host->CtrlManager();
    cm.HideInformation();
    host->m_infExtensionBtn.SetToolTipText("kept");
    {
      ControlManager::QuietCells quiet(cm);
      Grid().SetRow(row);
      Grid().SetCol(col);
    }
    return panel->SetEdtControl(row);
  }
  std::vector<std::string> ListEntries() {
    std::vector<std::string> entries;
    for (int32_t i = 0; i < host->m_infCombo.ListCount(); ++i)
      entries.push_back(host->m_infCombo.List(i));
    return entries;
  }
  // The user clicks another cell first (a click on the row just edited opens no editor):
  // another column of the lists, another row of the General tab.
  void ClickCell(int32_t row, int32_t col) {
    if (Grid().Cols() > 2) {
      ASSERT_TRUE(Grid().UserClickCell(row, col == 2 ? 1 : 2));
    } else {
      ASSERT_TRUE(Grid().UserClickCell(row == 1 ? 2 : 1, 1));
    }
    ASSERT_TRUE(Grid().UserClickCell(row, col));
  }
  // The user clicks the cell and picks the list entry of that text, which commits it.
  void Choose(int32_t row, int32_t col, const std::string& text) {
    ClickCell(row, col);
    ui::ComboBox& list = host->m_infCombo;
    ASSERT_TRUE(list.Visible());
    for (int32_t i = 0; i < list.ListCount(); ++i) {
      if (list.List(i) == text) {
        ASSERT_TRUE(list.UserSelect(i));
        return;
      }
    }
    FAIL() << "no entry " << text;
  }
  // The user clicks the cell and presses Enter on the list as it was seeded from the cell.
  void CommitShown(int32_t row, int32_t col) {
    ClickCell(row, col);
    ASSERT_TRUE(host->m_infCombo.Visible());
    ASSERT_TRUE(host->m_infCombo.UserPressKey(ui::vbKeyReturn));
  }
  // The user clicks the cell (which shows a value) and leaves the list without selection, which
  // commits its empty text.
  void CommitUnselected(int32_t row, int32_t col) {
    ClickCell(row, col);
    ASSERT_TRUE(host->m_infCombo.Visible());
    host->m_infCombo.SetListIndex(-1);
  }

  win::testing::ScopedRegistryRoot root;
  std::shared_ptr<InfoDiagramType> panel = std::make_shared<InfoDiagramType>();
  com::ComPtr<IVxDiagramType> feeders;
};

}  // namespace designer::testing
