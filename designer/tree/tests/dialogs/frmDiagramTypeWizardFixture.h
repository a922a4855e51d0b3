// The diagram type wizard opened as the project editor opens it, with the project objects its
// tests need.
#pragma once

#include <gtest/gtest.h>
#include <functional>
#include <optional>

#include <string>
#include <vector>

#include "com/ClassIdentifier.h"
#include "com/ClassRegistry.h"
#include "com/PropertySet.h"
#include "dialogs/frmDiagramTypeWizard.h"
#include "grid/ModelTree.h"
#include "grid/PlexisUtil.h"
#include "grid/PlexisUtilBindings.h"
#include "grid/PlexisUtilBuilders.h"
#include "schematic/Classes.h"
#include "schematic/Components.h"
#include "tree/testing/DialogTest.h"
#include "ui/MessagePump.h"
#include "ui/Node.h"
#include "ui/testing/ItemTexts.h"

namespace designer::testing {

// Reaches the launch timer, whose storing handlers belong to the Custom Query tab.
class frmDiagramTypeWizardPeer {
 public:
  // This arms the launch timer and returns. The action itself runs once Pump has moved the clock
  // on far enough, which 10 milliseconds do.
  static void Launch(frmDiagramTypeWizard& wizard, int16_t action) { wizard.Launch(action); }
};

// These are compared with Tabs.TabPicture. In the cases of the lights test kGo and kCaution go
// with an enabled OK, while a kStop on one tab is enough to disable it.
constexpr const char* kGo = "TrafficGo";
constexpr const char* kCaution = "TrafficCaution";
constexpr const char* kStop = "TrafficStop";

class frmDiagramTypeWizardTest : public DialogTest<frmDiagramTypeWizard> {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // SetIdentifiers creates its field list by class id, which needs the schematic classes
    // registered.
    schematic::RegisterComponents();
  }
  void TearDown() override {
    // A failure planted with FailCreation could otherwise reach the next test when a failed
    // assertion ends this one before it is lifted.
    com::testing::ResetCreationFailures();
    DialogTest::TearDown();
  }

  // Opens the assistant as the project editor does, for `given` (none: a new diagram type).
  frmDiagramTypeWizard& OpenFor(IVxDiagramType* given, const std::vector<ui::FormAction>& actions) {
    frmDiagramTypeWizard& wizard = Instance();
    // The actions are queued before Show because a modal Show returns only after the window has
    // closed. A test that queues no closing click ends as a cancel.
    for (const ui::FormAction& action : actions) ui::Script().QueueAction(wizard.Name(), action);
    wizard.Load();
    wizard.SetContainer(&Editor());
    wizard.SetDiagramType(given);
    // SetDiagramType leaves DiagramType empty when the working object could not be made, and the
    // window is then not shown.
    if (wizard.DiagramType()) wizard.Show(ui::vbModal, &Editor());
    return wizard;
  }
  // The cast is unchecked and holds because OpenFor queues the action under the wizard's own name.
  // A failed ASSERT in a check leaves just that check; the code after OpenFor still runs.
  static ui::FormAction Check(std::function<void(frmDiagramTypeWizard&)> check) {
    return [check](ui::Form& form) { check(static_cast<frmDiagramTypeWizard&>(form)); };
  }

  // Leaving out `autoCreate` differs from passing false: without it no property set is written,
  // with false the builder gets one that says no. The method returns void because ASSERT cannot
  // leave a function that returns a value.
  static void SetBuilder(IVxDiagramType* diagramType, const std::string& clsid,
                         std::optional<bool> autoCreate = std::nullopt) {
    com::ComPtr<com::ClassIdentifier> id;
    ASSERT_EQ(com::MakeObject(&id), S_OK);
    ASSERT_EQ(id->SetValue(com::Variant(clsid)), S_OK);
    PlexisUtil::SetBuilderCLSID(diagramType, id.Get());
    if (!autoCreate) return;
    com::ComPtr<com::PropertySet> settings;
    ASSERT_EQ(com::MakeObject(&settings), S_OK);
    ASSERT_EQ(settings->SetValue("AutoCreateElementTypes", com::Variant(*autoCreate)), S_OK);
    PlexisUtil::SetBuilderPropertySet(diagramType, settings.Get());
  }
  com::ComPtr<IVxDiagramType> DiagramTypeOf(const char* name, const std::string& clsid,
                                            std::optional<bool> autoCreate = std::nullopt) {
    auto made = DiagramType(name);
    SetBuilder(made.Get(), clsid, autoCreate);
    return made;
  }
  // The new list replaces the whole identifier, so an empty `names` takes an element type's
  // identifier away, as the lights test does with Link.
  static void SetIdentifiers(IVxObjectType* objectType, const std::vector<std::string>& names) {
    com::ComPtr<IVxFieldNameList> fields;
    ASSERT_EQ(com::CreateObject(schematic::kClsidVxFieldNameList, &fields), S_OK);
    for (const std::string& name : names) {
      com::ComPtr<IVxFieldName> field;
      ASSERT_EQ(com::CreateObject(schematic::kClsidVxFieldName, &field), S_OK);
      ASSERT_EQ(field->SetName(name), S_OK);
      ASSERT_EQ(fields->Add(field.Get()), S_OK);
    }
    ASSERT_EQ(objectType->SetIdentifierFields(fields.Get()), S_OK);
  }
  // An element type with a query and one identifier field, as a custom query needs.
  com::ComPtr<IVxElementType> QueriedElementType(const char* name, LONG kind) {
    auto made = ElementType(name, kind);
    EXPECT_EQ(made->SetQuery(std::string("SELECT * FROM ") + name), S_OK);
    SetIdentifiers(made.Get(), {"ID"});
    return made;
  }
  static void Associate(IVxDiagramType* diagramType, IVxElementType* elementType) {
    ASSERT_EQ(diagramType->Associate(elementType), S_OK);
  }
  static bool IsAssociated(IVxDiagramType* diagramType, IVxElementType* elementType) {
    VARIANT_BOOL associated = VARIANT_FALSE;
    EXPECT_EQ(diagramType->IsAssociated(elementType, &associated), S_OK);
    // VARIANT_TRUE is -1, not 1, so the answer is compared with VARIANT_FALSE.
    return associated != VARIANT_FALSE;
  }
  com::ComPtr<IVxDiagramType> FindDiagramType(const std::string& name) {
    com::ComPtr<IVxDiagramType> found;
    // A success code other than S_OK is accepted too, so a name the project does not hold comes
    // back as a null pointer and tests can check for absence.
    EXPECT_TRUE(SUCCEEDED(
        Start::Program().g_oProject->GetDiagramType(name, found.ReleaseAndGetAddressOf())));
    return found;
  }
  com::ComPtr<IVxElementType> FindElementType(const std::string& name) {
    com::ComPtr<IVxElementType> found;
    EXPECT_TRUE(SUCCEEDED(
        Start::Program().g_oProject->GetElementType(name, found.ReleaseAndGetAddressOf())));
    return found;
  }
  static std::string NameOf(IVxObjectType* objectType) {
    com::Bstr name;
    EXPECT_EQ(objectType->Name(&name), S_OK);
    return name.str();
  }
  // A diagram type without a builder gives an empty text.
  static std::string BuilderOf(IVxDiagramType* diagramType) {
    auto clsid = PlexisUtil::GetBuilderCLSID(diagramType);
    return clsid ? PlexisUtil::ClassIdText(clsid.Get()) : std::string();
  }
  // This reads the check marks in row order, counting rows from 1. The marks can differ from the
  // associations in the project until OK carries them over.
  static std::vector<std::string> Checked(const frmDiagramTypeWizard& wizard) {
    std::vector<std::string> checked;
    const ui::ListItems& rows = wizard.lvwElementTypes.Items();
    for (int32_t i = 1; i <= rows.Count(); ++i) {
      if (rows.Item(i).Checked()) checked.push_back(rows.Item(i).Text());
    }
    return checked;
  }
  static ui::ListItem& Row(frmDiagramTypeWizard& wizard, const std::string& name) {
    ui::ListItem* row = wizard.lvwElementTypes.FindItem(name);
    EXPECT_NE(row, nullptr) << name;
    return *row;
  }
  // Runs what the message pump has due after `milliseconds`.
  void Pump(double milliseconds) {
    // The clock moves first, so that a timer is already due when DoEvents looks for work. The test
    // does not wait in real time.
    toolkit_.AdvanceClock(milliseconds);
    ui::Pump().DoEvents();
  }
};

}  // namespace designer::testing
