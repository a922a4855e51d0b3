// The WMS page: the service properties list, the capabilities files choice, label editing and
// Apply.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CapabilityPageTest.h"
#include "RecordingPropertySet.h"
#include "WMSParamPage.h"
#include "serverpages/wms/WmsPageIds.h"
#include "ui/ListView.h"
#include "ui/OptionButton.h"
#include "ui/TextBox.h"
#include "win/Keyboard.h"
#include "win/Screen.h"
#include "win/WindowMessages.h"

namespace serverpages::wms {
namespace wms_param_page_test {
namespace {

using serverpages::testing::NamesOf;
using serverpages::testing::TextOf;

// The order matters twice: it is the order of the rows from the top and the order in which Apply
// adds names to a set. Tests also reach rows by 1-based position, so Name is item 1 and Title is
// item 2.
const std::vector<std::string> kServiceKeys = {"Name",
                                               "Title",
                                               "Abstract",
                                               "Keyword",
                                               "OnlineResource",
                                               "ContactPerson",
                                               "ContactPosition",
                                               "ContactOrganization",
                                               "AddressType",
                                               "Address",
                                               "City",
                                               "StateOrProvince",
                                               "PostCode",
                                               "Country",
                                               "ContactVoiceTelephone",
                                               "ContactFacsimileTelephone",
                                               "ContactElectronicMailAddress",
                                               "Fees",
                                               "AccessConstraints"};

// Each accessor looks its control up by id on every call, so it still reaches the right control
// after NewPage has replaced the page.
class WMSParamPageTest : public serverpages::testing::CapabilityPageTest<CWMSParamPage> {
 protected:
  ui::ListView& List() { return Item<ui::ListView>(kListServiceProperties); }
  ui::OptionButton& Radio(int id) { return Item<ui::OptionButton>(id); }
  ui::TextBox& Location() { return Item<ui::TextBox>(kEditCapabilitiesLocation); }
  // "<key>=<value>" per row, from the top.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    // The value is the row's label and the key its first subitem, so the two are swapped back
    // here: the default title row reads "Title=TitleByDefault".
    for (const auto& row : List().Items()) rows.push_back(row->SubItems(1) + "=" + row->Text());
    return rows;
  }
};

// Only three properties have a default text. The other sixteen must still get a row, with an empty
// value, such as "Abstract=".
TEST_F(WMSParamPageTest, an_empty_set_lists_the_nineteen_properties_with_their_defaults) {
  ShowWith(set_.Get());
  std::vector<std::string> expected;
  for (const std::string& key : kServiceKeys) {
    std::string value;
    if (key == "Name") value = "NameByDefault";
    if (key == "Title") value = "TitleByDefault";
    if (key == "OnlineResource") value = "http://localhost/wms";
    expected.push_back(key + "=" + value);
  }
  EXPECT_EQ(Rows(), expected);
  // "Property" is shown left of "Value", which holds the editable labels.
  ASSERT_EQ(List().Columns().Count(), 2);
  // Item counts columns by index while Position gives the place on screen. A list view edits only
  // an item's label, which belongs to the first column, so Value has to be column 1 and is merely
  // displayed second.
  const ui::ColumnHeader& value = List().Columns().Item(1);
  const ui::ColumnHeader& property = List().Columns().Item(2);
  EXPECT_EQ(value.Text(), "Value");
  EXPECT_EQ(property.Text(), "Property");
  EXPECT_EQ(property.Position(), 1);
  EXPECT_EQ(value.Position(), 2);
  // Widths are in twips, so the pixel width is scaled by the screen: at 15 twips per pixel, 160
  // pixels make 2400.
  EXPECT_EQ(property.Width(), 160 * win::TwipsPerPixelX());
  EXPECT_EQ(value.Width(), 260 * win::TwipsPerPixelX());
  EXPECT_TRUE(List().GridLines());
  EXPECT_TRUE(List().AllowColumnReorder());
  EXPECT_TRUE(Radio(kRadioServiceProperties).Value());
  EXPECT_FALSE(Radio(kRadioCapabilitiesFiles).Value());
  EXPECT_TRUE(List().Visible());
  EXPECT_EQ(Location().Text(), "");
  // Filling the page from a set is not an edit, so the site must not have been told of a change.
  EXPECT_TRUE(site_->changes.empty());
}

// The comparison is case-sensitive: "TRUE" falls back to the service properties, just as a missing
// value does.
TEST_F(WMSParamPageTest, only_the_exact_text_true_chooses_the_capabilities_files) {
  for (const char* text : {"TRUE", "true"}) {
    // A fresh page for each text keeps the first round's state from deciding the second.
    NewPage();
    Put("CustomGetCapabilities", text);
    Put("PathToCustomGetCapabilitiesFiles", "http://myserver/capabilities/Roads");
    ShowWith(set_.Get());
    const bool files = std::string(text) == "true";
    EXPECT_EQ(Radio(kRadioCapabilitiesFiles).Value(), files) << text;
    EXPECT_EQ(Radio(kRadioServiceProperties).Value(), !files) << text;
    EXPECT_EQ(List().Visible(), !files) << text;
    // The location is loaded whichever way is chosen, so a stored path is still there when the
    // user switches to the files.
    EXPECT_EQ(Location().Text(), "http://myserver/capabilities/Roads");
  }
}

TEST_F(WMSParamPageTest, a_letter_starts_editing_the_selected_value_and_punctuation_does_not) {
  ShowWith(set_.Get());
  ui::ListItem& title = List().Items().Item(2);
  List().SetSelectedItem(&title);
  ASSERT_TRUE(List().UserFocus());
  // These key codes, 188 and 190, lie above the letters' 65 to 90, so a test for "at least A"
  // alone would wrongly start an edit.
  for (win::WORD key : {win::VK_OEM_COMMA, win::VK_OEM_PERIOD}) {
    ASSERT_TRUE(List().UserPressKey(static_cast<int16_t>(key)));
    EXPECT_EQ(List().EditingItem(), nullptr) << key;
  }
  ASSERT_TRUE(List().UserPressKey('A'));
  EXPECT_EQ(List().EditingItem(), &title);
  ASSERT_TRUE(List().UserEditLabel(title, "Roads"));
  EXPECT_EQ(title.Text(), "Roads");
  // The whole sequence is compared, so a missing, repeated or reordered notification fails the
  // test.
  EXPECT_EQ(site_->changes, (std::vector<DWORD>{1, 4, 1}));

  // A click lets the capture go and edits the row clicked; Escape keeps the value but is an
  // edit all the same.
  site_->changes.clear();
  ui::ListItem& name = List().Items().Item(1);
  ASSERT_TRUE(List().UserClickItem(name));
  EXPECT_EQ(List().EditingItem(), &name);
  ASSERT_TRUE(List().UserCancelLabelEdit(name));
  EXPECT_EQ(name.Text(), "NameByDefault");
  EXPECT_EQ(site_->changes, (std::vector<DWORD>{4, 1}));
}

TEST_F(WMSParamPageTest, the_radios_show_or_hide_the_list_and_count_as_edits) {
  ShowWith(set_.Get());
  // The capabilities files' texts and field lie under the list: only the chosen way shows.
  EXPECT_FALSE(Location().Visible());
  // The empty set has chosen the service properties, so this click is a real switch and the next
  // one switches back.
  ASSERT_TRUE(Radio(kRadioCapabilitiesFiles).UserClick());
  EXPECT_FALSE(List().Visible());
  EXPECT_TRUE(Location().Visible());
  EXPECT_TRUE(Item<ui::Control>(kStaticLocationPrompt).Visible());
  ASSERT_TRUE(Radio(kRadioServiceProperties).UserClick());
  EXPECT_TRUE(List().Visible());
  EXPECT_FALSE(Location().Visible());
  EXPECT_FALSE(Item<ui::Control>(kStaticLocationPrompt).Visible());
  // Both radio buttons stay out of the hiding; without this one the user could not return to the
  // capabilities files.
  EXPECT_TRUE(Radio(kRadioCapabilitiesFiles).Visible());
  EXPECT_EQ(site_->changes, (std::vector<DWORD>{1, 4, 1, 4, 1}));
}

TEST_F(WMSParamPageTest, apply_writes_every_row_whole_then_the_choice_and_the_location) {
  // Long enough to show truncation: a copy through a buffer of 1024 characters would lose at least
  // 176 of them.
  const std::string abstract(1200, 'a');
  Put("Abstract", abstract);
  ShowWith(set_.Get());
  // The list is hidden from here on, yet Apply must still write its rows.
  ASSERT_TRUE(Radio(kRadioCapabilitiesFiles).UserClick());
  Location().SetText("http://myserver/capabilities/Roads");
  ASSERT_EQ(page_->Apply(), S_OK);
  // Abstract was in the set before Apply. Overwriting a value keeps its place, so it stays first
  // and the other eighteen names follow in row order.
  std::vector<std::string> expected = {"Abstract"};
  for (const std::string& key : kServiceKeys)
    if (key != "Abstract") expected.push_back(key);
  expected.push_back("CustomGetCapabilities");
  expected.push_back("PathToCustomGetCapabilitiesFiles");
  EXPECT_EQ(NamesOf(*set_.Get()), expected);
  EXPECT_EQ(TextOf(*set_.Get(), "Abstract"), abstract);
  // The set never held a Name, so this shows that a default displayed in the list is stored by
  // Apply even when the user has not touched it.
  EXPECT_EQ(TextOf(*set_.Get(), "Name"), "NameByDefault");
  EXPECT_EQ(TextOf(*set_.Get(), "CustomGetCapabilities"), "true");
  EXPECT_EQ(TextOf(*set_.Get(), "PathToCustomGetCapabilitiesFiles"),
            "http://myserver/capabilities/Roads");
}

TEST_F(WMSParamPageTest, a_new_set_replaces_the_rows_instead_of_adding_to_them) {
  ShowWith(set_.Get());
  // Showing the page again with the same set must refill the list: appending would give 38 rows.
  ASSERT_EQ(page_->Show(win::SW_SHOW), S_OK);
  EXPECT_EQ(List().Items().Count(), 19);
  com::ComPtr<com::PropertySet> other;
  ASSERT_EQ(com::MakeObject(&other), S_OK);
  // The second set holds Name alone, so the other eighteen rows have to come from the page's own
  // list of properties and not from the set.
  other->SetValue(com::Bstr("Name"), com::Variant("roads"));
  ASSERT_EQ(page_->SetExtensionProperties(other.Get()), S_OK);
  ASSERT_EQ(page_->Show(win::SW_SHOW), S_OK);
  EXPECT_EQ(List().Items().Count(), 19);
  EXPECT_EQ(List().Columns().Count(), 2);
  // The first set left "NameByDefault" in this row, so "roads" proves that the rows were read
  // again from the new set.
  EXPECT_EQ(List().Items().Item(1).Text(), "roads");
}

// Neither answer depends on properties: the test asks for both without handing over a set or
// showing the page.
TEST_F(WMSParamPageTest, the_extension_type_is_wms_and_the_title_tiloras) {
  com::Bstr name;
  ASSERT_EQ(page_->ExtensionTypeName(&name), S_OK);
  EXPECT_EQ(name, "WMSServer");
  PROPPAGEINFO info;
  ASSERT_EQ(page_->GetPageInfo(&info), S_OK);
  EXPECT_EQ(info.pszTitle, "Tilora property Page");
}

}  // namespace
}  // namespace wms_param_page_test
}  // namespace serverpages::wms
