// InfoAttributeTest: the attribute panel's fixture: the project editor host with a new project,
// the designer's policy (no All tab), types and attributes made in it, and the controller's
// commit of a row as Save reads it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "grid/ControlManager.h"
#include "panels/InfoAttribute.h"
#include "panels/testing/InfoAttributePeer.h"
#include "panels/testing/PanelTest.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/Classes.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/HFlexGrid.h"
#include "ui/MessageBox.h"
#include "ui/Recorder.h"

namespace designer::testing {

// Prepares a project, its designer policy and the element type "Pumps", then lets a test drive the
// attribute panel without a user. A test makes types and attributes with the New helpers, calls
// Show to attach the panel to the controller and initialise it, and reads the grid through Rows
// and Cell or the private state through Peer. Commit needs a preceding Show, because it looks up
// its row in the shown grid. The fixture shares one host and one panel across the calls of a test.
class InfoAttributeTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ASSERT_EQ(project.As<IVxProjectEdit>()->NewProject(), S_OK);
    // Program state is global to the process; PanelTest::TearDown resets it through Start::Reset.
    Start::Program().g_oProject = project;
    vxo->hiddenLabels = {"All"};
    pumps = NewElementType("Pumps");
  }
  void TearDown() override {
    // Injected failures go first so that none stays armed for the teardown calls or the next test.
    // The fixture's reference to the panel is dropped while the host it was shown in still exists,
    // since the base class destroys the host.
    com::testing::ClearFailures();
    panel.reset();
    PanelTest::TearDown();
  }

  com::ComPtr<IVxElementType> NewElementType(const std::string& name, LONG kind = kVxNode,
                                             IVxElementType* parent = nullptr) {
    com::ComPtr<IVxElementType> made;
    EXPECT_EQ(project.As<IVxProjectEdit>()->CreateElementType(name, kind, parent, VARIANT_FALSE,
                                                              made.ReleaseAndGetAddressOf()),
              S_OK);
    return made;
  }
  com::ComPtr<IVxDiagramType> NewDiagramType(const std::string& name,
                                             IVxDiagramType* parent = nullptr) {
    com::ComPtr<IVxDiagramType> made;
    EXPECT_EQ(project.As<IVxProjectEdit>()->CreateDiagramType(name, parent,
                                                              made.ReleaseAndGetAddressOf()),
              S_OK);
    return made;
  }
  // A failed creation is recorded without stopping the test, so the caller can get a null pointer
  // back.
  static com::ComPtr<IVxAttribute> NewAttribute(IVxObjectType* owner, const std::string& name,
                                                LONG kind) {
    com::ComPtr<IVxAttribute> made;
    EXPECT_EQ(owner->CreateAttribute(name, kind, made.ReleaseAndGetAddressOf()), S_OK);
    return made;
  }
  // The attribute seen through the interface of its kind.
  template <class I>
  static com::ComPtr<I> Kind(const com::ComPtr<IVxAttribute>& attribute) {
    return attribute.As<I>();
  }
  static com::ComPtr<IVxFieldNameList> FieldNames(const std::vector<std::string>& names);
  static com::ComPtr<IVxAttributeList> Attributes(
      const std::vector<com::ComPtr<IVxAttribute>>& attributes);
  // The names of a list's items, in order.
  template <class Item, class List>
  static std::vector<std::string> NamesOf(List* list) {
    std::vector<std::string> names;
    LONG count = 0;
    EXPECT_EQ(list->Count(&count), S_OK);
    // List items are numbered from 1, so the last index is `count` itself: three items are read as
    // 1, 2 and 3.
    for (LONG i = 1; i <= count; ++i) {
      com::ComPtr<Item> item;
      EXPECT_EQ(list->Item(i, item.ReleaseAndGetAddressOf()), S_OK);
      com::Bstr name;
      EXPECT_EQ(item->Name(&name), S_OK);
      names.push_back(name.str());
    }
    return names;
  }

  // Shows the attribute as the project editor does, after it hid its pane.
  void Show(com::ComPtr<IVxAttribute> attribute) {
    host->m_btnAdd.SetVisible(false);
    host->m_btnDelete.SetVisible(false);
    // The panel becomes the controller's current one before Init runs.
    host->CtrlManager()->SetInfo(panel);
    panel->Init(*host, std::move(attribute));
  }
  InfoAttributePeer Peer() { return InfoAttributePeer(*panel); }

  ui::HFlexGrid& Grid() { return host->m_infHFGrid; }
  // "<label>=<value>" of every row of the grid.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (int32_t row = 0; row < Grid().Rows(); ++row)
      rows.push_back(Grid().TextMatrix(row, 0) + "=" + Grid().TextMatrix(row, 1));
    return rows;
  }
  int32_t RowOf(const std::string& label) { return host->CtrlManager()->GetRow(label); }
  std::string Cell(const std::string& label) {
    const int32_t row = RowOf(label);
    // A negative row means the label is not in the grid; "<absent>" keeps that apart from a row
    // whose value is empty.
    return row < 0 ? "<absent>" : Grid().TextMatrix(row, 1);
  }

  enum class Editor { Ascii, Unicode, List, Edit };
  // Commits `text` on the row of `label` as the controller does: the text in the row's editor,
  // the row selected, then Save.
  void Commit(const std::string& label, Editor editor, const std::string& text) {
    const int32_t row = RowOf(label);
    // A missing row ends Commit before Save, but the calling test runs on unless it wraps the call
    // in ASSERT_NO_FATAL_FAILURE.
    ASSERT_GE(row, 0) << label;
    {
      // The inner block ends the guard right after the row is selected, so the editor is filled
      // and Save runs outside it.
      ControlManager::QuietCells quiet(*host->CtrlManager());
      Grid().SetRowSel(row);
    }
    switch (editor) {
      case Editor::Ascii:
        host->m_infTxtBox.SetText(text);
        break;
      case Editor::Unicode:
        host->m_infTxtBoxU.SetText(text);
        break;
      case Editor::List:
        // The list is rebuilt with `text` as its single entry, so a test can commit a value that
        // the panel itself would not offer.
        host->m_infCombo.Clear();
        host->m_infCombo.AddItem(text);
        host->m_infCombo.SetText(text);
        break;
      case Editor::Edit:
        host->m_infEditableCombo.SetText(text);
        break;
    }
    // Save is called directly on the panel, not through a key press or a click, so the row
    // selected above and the editor's text are its input.
    panel->Save();
  }
  const std::vector<ui::MessageBoxRecord>& Boxes() { return ui::Records().messageBoxes; }
  // Fails with each box shown.
  void ExpectNoBox() {
    for (const auto& box : Boxes()) ADD_FAILURE() << box.title << ": " << box.prompt;
  }

  std::shared_ptr<InfoAttribute> panel = std::make_shared<InfoAttribute>();
  com::ComPtr<IVxElementType> pumps;
};

// Builds the list in the order of `names`; an empty vector gives an empty list.
inline com::ComPtr<IVxFieldNameList> InfoAttributeTest::FieldNames(
    const std::vector<std::string>& names) {
  com::ComPtr<IVxFieldNameList> list;
  EXPECT_EQ(com::CreateObject(schematic::kClsidVxFieldNameList, &list), S_OK);
  for (const std::string& name : names) {
    com::ComPtr<IVxFieldName> field;
    EXPECT_EQ(com::CreateObject(schematic::kClsidVxFieldName, &field), S_OK);
    // The name is set before Add, so the list receives an object that is already complete.
    EXPECT_EQ(field->SetName(name), S_OK);
    EXPECT_EQ(list->Add(field.Get()), S_OK);
  }
  return list;
}

inline com::ComPtr<IVxAttributeList> InfoAttributeTest::Attributes(
    const std::vector<com::ComPtr<IVxAttribute>>& attributes) {
  com::ComPtr<IVxAttributeList> list;
  EXPECT_EQ(com::CreateObject(schematic::kClsidVxAttributeList, &list), S_OK);
  for (const auto& attribute : attributes) EXPECT_EQ(list->Add(attribute.Get()), S_OK);
  return list;
}

}  // namespace designer::testing
