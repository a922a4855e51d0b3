/*
 * Checks the PlexisUtil helpers that work on status bars, list controls, names, collections,
 * property sets and diagram types. The fixture resets the application and the Start state around
 * each test, because some tests place a main window or a project in Start::Program(). Many tests
 * walk a table of inputs and expected results, where -1, a Null variant or a null pointer stands
 * for "nothing found".
 */
#include "grid/PlexisUtil.h"

#include <gtest/gtest.h>

#include "com/ComError.h"
#include "com/ErrorInfo.h"
#include "foundation/Start.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/Classes.h"
#include "testing/FakeMainWindow.h"
#include "ui/Application.h"
#include "ui/ComboBox.h"
#include "ui/ImageCombo.h"
#include "ui/ListBox.h"
#include "ui/ListView.h"
#include "ui/TextBox.h"
#include "win/testing/ScopedRegistryRoot.h"

namespace designer {
namespace {

class PlexisUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::App().Reset();
    Start::Reset();
  }
  void TearDown() override {
    Start::Reset();
    ui::App().Reset();
  }

  // GetErrorInfo answers S_FALSE when the thread has no error object. When there is one, the call
  // takes it off the thread, so asking twice gives a different second answer.
  bool NoErrorPending() {
    com::ComPtr<IErrorInfo> info;
    return GetErrorInfo(0, info.ReleaseAndGetAddressOf()) == S_FALSE;
  }

  win::testing::ScopedRegistryRoot root_;
};

TEST_F(PlexisUtilTest, status_messages_need_a_main_window) {
  // With no main window set, the message has nowhere to go and the call must simply return.
  PlexisUtil::ShowStatusMessage("Opening project...");
  testing::FakeMainWindow mainWindow;
  Start::Program().g_frmMain = &mainWindow;
  // The count is taken before the call, so the later comparison shows exactly one refresh per
  // message, whatever the window did while it was being built.
  const int32_t refreshes = mainWindow.sbStatusBar.RefreshCount();
  PlexisUtil::ShowStatusMessage("Ready");
  EXPECT_EQ(mainWindow.sbStatusBar.PanelList().Item("Message").Text(), "Ready");
  EXPECT_EQ(mainWindow.sbStatusBar.RefreshCount(), refreshes + 1);
}

// Holds four kinds of list control and a text box, which has no items to search. Each control is
// handed the form on construction.
class ListsForm : public ui::Form {
 public:
  ListsForm() : ui::Form("frmLists") {}
  ui::ComboBox combo{*this, "cboTypes"};
  ui::ListBox list{*this, "lstTypes"};
  ui::ListView view{*this, "lvwTypes"};
  ui::ImageCombo images{*this, "imcTypes"};
  ui::TextBox text{*this, "txtName"};
};

// The combo box and the list box count from 0, the list view and the image combo from 1. So
// "NewElementType", second in each, is 1 in the combo box but 2 in the list view, and a result is
// meaningful just for the control it came from.
TEST_F(PlexisUtilTest, items_are_found_in_each_control_s_own_numbering) {
  ListsForm form;
  // An empty list gives -1, the same answer as a missing text.
  EXPECT_EQ(PlexisUtil::FindItemIndex("NewElementType", form.view), -1);
  for (const char* item : {"Station", "NewElementType", "Feeder"}) {
    form.combo.AddItem(item);
    form.list.AddItem(item);
    form.view.Items().Add(0, "", item);
    form.images.Add(0, "", item);
  }
  struct Case {
    const ui::Control* control;
    const char* text;
    int16_t index;
  } cases[] = {
      {&form.combo, "newelementtype", 1}, {&form.list, "FEEDER", 2},
      {&form.view, "NewElementType", 2},  {&form.images, "newelementtype", 2},
      {&form.combo, "Missing", -1},       {&form.images, "Missing", -1},
      {&form.text, "Station", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlexisUtil::FindItemIndex(c.text, *c.control), c.index) << c.control->Name();
}

TEST_F(PlexisUtilTest, help_topics_reach_the_form_and_every_control) {
  ListsForm form;
  // Leaves an error pending on the thread before the call, so the last check shows that setting
  // the help topics ends with none pending.
  com::ComError(E_FAIL, "pending").Report();
  PlexisUtil::SetHelpContextIdOnForm(form, 1313);
  EXPECT_EQ(form.HelpContextID(), 1313);
  for (ui::Control* control : form.Controls()) EXPECT_EQ(control->HelpContextID(), 1313);
  EXPECT_TRUE(NoErrorPending());
}

// The whole name has to match, apart from case: "InitialXPosition1" is longer than a reserved name
// and "Position" is merely a part of one, so neither is reserved.
TEST_F(PlexisUtilTest, reserved_attribute_names_in_any_case) {
  struct Case {
    const char* name;
    bool reserved;
  } cases[] = {
      {"InitialXPosition", true},
      {"initialxposition", true},
      {"INITIALXPOSITION", true},
      {"InitialXPosition1", false},
      {"", false},
      {"ReferenceLink", true},
      {"DiagramClassID", true},
      {"Position", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlexisUtil::IsReservedAttributeName(c.name), c.reserved) << c.name;
}

// Just the run of digits at the very end goes, so "A1B2" becomes "A1B". A name made up of digits
// alone has no stem and comes back whole.
TEST_F(PlexisUtilTest, trailing_digits_are_stripped) {
  struct Case {
    const char* name;
    const char* stem;
  } cases[] = {
      {"NewElementType12", "NewElementType"},
      {"Type2a", "Type2a"},
      {"123", "123"},
      {"", ""},
      {"A1B2", "A1B"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlexisUtil::StripTrailingDigits(c.name), c.stem) << c.name;
}

TEST_F(PlexisUtilTest, collections_are_searched_ignoring_case) {
  com::ComPtr<com::Collection> names;
  ASSERT_EQ(com::MakeObject(&names), S_OK);
  EXPECT_FALSE(PlexisUtil::CollectionContains("NewElementType", names.Get()));
  // The names are the items themselves and the other arguments stay empty, so the search has to
  // compare item values.
  names->Add(com::Variant("Station"), com::Variant(), com::Variant(), com::Variant());
  names->Add(com::Variant("NewElementType"), com::Variant(), com::Variant(), com::Variant());
  EXPECT_TRUE(PlexisUtil::CollectionContains("NEWELEMENTTYPE", names.Get()));
  EXPECT_FALSE(PlexisUtil::CollectionContains("Feeder", names.Get()));
}

TEST_F(PlexisUtilTest, property_set_values_read_as_null_when_missing) {
  com::ComPtr<com::PropertySet> set;
  ASSERT_EQ(com::MakeObject(&set), S_OK);
  set->SetValue("Enabled", com::Variant(int16_t{1}));
  // Stored as "Enabled" and read as "enabled": the lookup ignores case and returns the value with
  // its int16_t type kept.
  EXPECT_EQ(PlexisUtil::GetPropertySetValue(set.Get(), "enabled"), com::Variant(int16_t{1}));
  // A missing name gives Null, not Empty, and leaves no error pending for a later caller to pick
  // up.
  EXPECT_TRUE(PlexisUtil::GetPropertySetValue(set.Get(), "Missing").IsNull());
  EXPECT_TRUE(NoErrorPending());
  EXPECT_TRUE(PlexisUtil::GetPropertySetValue(nullptr, "Enabled").IsNull());
}

TEST_F(PlexisUtilTest, field_attributes_leave_out_reserved_names) {
  com::ComPtr<IVxProject> project;
  ASSERT_EQ(com::CreateObject(schematic::kClsidVxProject, &project), S_OK);
  Start::Program().g_oProject = project;
  auto edit = project.As<IVxProjectEdit>();
  ASSERT_EQ(edit->NewProject(), S_OK);
  com::ComPtr<IVxDiagramType> diagramType;
  ASSERT_EQ(edit->CreateDiagramType("Feeders", nullptr, diagramType.ReleaseAndGetAddressOf()),
            S_OK);
  com::ComPtr<IVxAttribute> attribute;
  // Both names are reserved, one of them in capitals, so being field attributes does not get them
  // into the result.
  for (const char* name : {"DIAGRAMCLASSID", "DiagramObjectID"})
    ASSERT_EQ(
        diagramType->CreateAttribute(name, kVxFieldAttribute, attribute.ReleaseAndGetAddressOf()),
        S_OK);
  ASSERT_EQ(diagramType->CreateAttribute("Label", kVxConstantAttribute,
                                         attribute.ReleaseAndGetAddressOf()),
            S_OK);
  // With two reserved fields and one constant nothing qualifies, and the result is a null pointer
  // instead of an empty list. Callers must test for null before they count.
  EXPECT_FALSE(PlexisUtil::GetFieldAttributes(diagramType.Get()));
  EXPECT_FALSE(PlexisUtil::GetFieldAttributes(nullptr));

  ASSERT_EQ(diagramType->CreateAttribute("Voltage", kVxFieldAttribute,
                                         attribute.ReleaseAndGetAddressOf()),
            S_OK);
  com::ComPtr<IVxAttributeList> fields = PlexisUtil::GetFieldAttributes(diagramType.Get());
  ASSERT_TRUE(fields);
  LONG count = 0;
  fields->Count(&count);
  ASSERT_EQ(count, 1);
  com::ComPtr<IVxAttribute> field;
  fields->Item(1, field.ReleaseAndGetAddressOf());
  // The variable still holds the last attribute created, "Voltage", so equal pointers show that
  // the list hands out the diagram type's own object and not a copy.
  EXPECT_EQ(field.Get(), attribute.Get());
}

}  // namespace
}  // namespace designer
