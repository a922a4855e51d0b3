// The KML page: what it shows of a property set, the modified-state protocol, Apply and the
// page interfaces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CapabilityPageTest.h"
#include "KmlParamPage.h"
#include "RecordingPropertySet.h"
#include "serverpages/kml/KmlPageIds.h"
#include "ui/CheckBox.h"
#include "ui/TextBox.h"
#include "win/WindowMessages.h"

namespace serverpages::kml {
namespace kml_param_page_test {
namespace {

using serverpages::testing::NamesOf;
using serverpages::testing::RefusingPropertySet;
using serverpages::testing::TextOf;

// Gives the tests typed access to the page's controls by id; the page, the property set and the
// recording site come from the base fixture.
class KmlParamPageTest : public serverpages::testing::CapabilityPageTest<CKmlParamPage> {
 protected:
  ui::TextBox& Edit(int id) { return Item<ui::TextBox>(id); }
  ui::CheckBox& Tag() { return Item<ui::CheckBox>(kCheckNetworkLinkControlTag); }
  // Reads the ten edits in the order in which Apply writes them, leaving out the tag, which is no
  // text.
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (int id :
         {kEditFeatureLimit, kEditImageSize, kEditScreenSize, kEditDpi, kEditPaletteSize,
          kEditIconSize, kEditMinRefreshPeriod, kEditLinkDescription, kEditLinkName, kEditMessage})
      texts.push_back(Edit(id).Text());
    return texts;
  }
  // The result has one entry for each edit that depends on the tag, so tests compare it with a
  // vector of four equal values.
  std::vector<bool> NetworkLinkEditsEnabled() {
    std::vector<bool> enabled;
    for (int id : {kEditMinRefreshPeriod, kEditLinkDescription, kEditLinkName, kEditMessage})
      enabled.push_back(Edit(id).Enabled());
    return enabled;
  }
};

// Filling the controls must not count as editing: the site has received no change by the end.
TEST_F(KmlParamPageTest, an_empty_set_shows_the_defaults_with_the_link_edits_disabled) {
  ShowWith(set_.Get());
  EXPECT_EQ(Shown(), (std::vector<std::string>{"1000000", "1024", "1024", "96", "256", "32", "30",
                                               "", "", ""}));
  EXPECT_EQ(Tag().Value(), 0);
  EXPECT_EQ(NetworkLinkEditsEnabled(), std::vector<bool>(4, false));
  EXPECT_TRUE(site_->changes.empty());
}

TEST_F(KmlParamPageTest, only_the_exact_text_true_checks_the_network_link_tag) {
  const struct {
    const char* value;
    int16_t checked;
  } cases[] = {{"True", 0}, {"TRUE", 0}, {"true", 1}, {"false", 0}, {"1", 0}};
  for (const auto& c : cases) {
    // Each value gets a new page, so a box checked by one case can't affect the next.
    NewPage();
    Put("UseNetworkLinkControlTag", c.value);
    ShowWith(set_.Get());
    EXPECT_EQ(Tag().Value(), c.checked) << c.value;
    EXPECT_EQ(NetworkLinkEditsEnabled(), std::vector<bool>(4, c.checked == 1)) << c.value;
  }
}

// The status 4 means clean and 1 means dirty. Focus and the first key together give 1, 4, 1; a
// further key gives just the pair 4, 1, and so does a click on the box.
TEST_F(KmlParamPageTest, each_edit_ends_modified_after_a_clean_then_dirty_pair) {
  ShowWith(set_.Get());
  ASSERT_TRUE(Edit(kEditFeatureLimit).UserFocus());
  ASSERT_TRUE(Edit(kEditFeatureLimit).UserType("5"));
  EXPECT_EQ(site_->changes, (std::vector<DWORD>{1, 4, 1}));
  // Cleared so that the next comparison covers a single edit.
  site_->changes.clear();
  ASSERT_TRUE(Edit(kEditFeatureLimit).UserType("0"));
  EXPECT_EQ(site_->changes, (std::vector<DWORD>{4, 1}));
  EXPECT_EQ(page_->IsPageDirty(), S_OK);

  // The box enables the link edits and is an edit too.
  site_->changes.clear();
  ASSERT_TRUE(Tag().UserClick());
  EXPECT_EQ(NetworkLinkEditsEnabled(), std::vector<bool>(4, true));
  EXPECT_EQ(site_->changes, (std::vector<DWORD>{4, 1}));
}

// Runs the same edit twice, ended once by Apply and once by Deactivate alone, and looks at the
// host's set before and after.
TEST_F(KmlParamPageTest, the_hosts_set_changes_only_on_apply_and_not_after_cancel) {
  for (const bool apply : {true, false}) {
    SCOPED_TRACE(apply ? "Apply" : "Cancel");
    NewPage();
    // A new set for each pass: Apply fills the first one with all the keys, while the check below
    // expects FeatureLimit alone.
    ASSERT_EQ(com::MakeObject(&set_), S_OK);
    Put("FeatureLimit", "1000");
    ShowWith(set_.Get());
    ASSERT_TRUE(Edit(kEditFeatureLimit).UserFocus());
    ASSERT_TRUE(Edit(kEditFeatureLimit).UserType("5"));
    EXPECT_EQ(TextOf(*set_.Get(), "FeatureLimit"), "1000");
    EXPECT_EQ(NamesOf(*set_.Get()), std::vector<std::string>{"FeatureLimit"});
    if (apply) {
      ASSERT_EQ(page_->Apply(), S_OK);
    } else {
      // Deactivating without a prior Apply is how a cancel reaches the page.
      page_->Deactivate();
    }
    // The typed 5 lands in front of the existing text, so 1000 becomes 51000.
    EXPECT_EQ(TextOf(*set_.Get(), "FeatureLimit"), apply ? "51000" : "1000");
  }
}

// A host that asks for the set gets the current texts even though it never called Apply.
TEST_F(KmlParamPageTest, getting_the_set_applies_the_typed_texts_first) {
  ShowWith(set_.Get());
  Edit(kEditFeatureLimit).SetText("500");
  com::ComPtr<IPropertySet> got;
  ASSERT_EQ(page_->ExtensionProperties(got.ReleaseAndGetAddressOf()), S_OK);
  // The page hands back the host's own object and not a copy, so the values were written in place.
  EXPECT_TRUE(com::IsSameObject(got.Get(), static_cast<IPropertySet*>(set_.Get())));
  EXPECT_EQ(TextOf(*got.Get(), "FeatureLimit"), "500");
}

// Nothing has been handed to the page at first, so both object getters fail with E_FAIL, while the
// names are available. A null out pointer gives E_POINTER from all four getters.
TEST_F(KmlParamPageTest, the_extension_interface_answers_names_and_refuses_null_out_pointers) {
  com::Bstr name;
  ASSERT_EQ(page_->ServerTypeName(&name), S_OK);
  EXPECT_EQ(name, "MapServer");
  ASSERT_EQ(page_->ExtensionTypeName(&name), S_OK);
  EXPECT_EQ(name, "KmlServer");
  com::ComPtr<IPropertySet> properties;
  EXPECT_EQ(page_->ExtensionProperties(properties.ReleaseAndGetAddressOf()), E_FAIL);
  com::ComPtr<IUnknown> configuration;
  EXPECT_EQ(page_->ConfigurationObject(configuration.ReleaseAndGetAddressOf()), E_FAIL);
  EXPECT_EQ(page_->ServerTypeName(nullptr), E_POINTER);
  EXPECT_EQ(page_->ExtensionTypeName(nullptr), E_POINTER);
  EXPECT_EQ(page_->ExtensionProperties(nullptr), E_POINTER);
  EXPECT_EQ(page_->ConfigurationObject(nullptr), E_POINTER);

  // Once a configuration object is set, the getter that failed above returns that same object.
  ASSERT_EQ(page_->SetConfigurationObject(static_cast<IPropertySet*>(set_.Get())), S_OK);
  ASSERT_EQ(page_->ConfigurationObject(configuration.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(com::IsSameObject(configuration.Get(), static_cast<IPropertySet*>(set_.Get())));
}

TEST_F(KmlParamPageTest, apply_writes_the_eleven_keys_in_order_as_typed) {
  // Before the page is activated there is nothing to apply, which is answered with S_FALSE and not
  // with an error.
  EXPECT_EQ(page_->Apply(), S_FALSE);
  ShowWith(set_.Get());
  // A text that is no number shows that the page passes on what was typed without checking it.
  Edit(kEditImageSize).SetText("abc");
  ASSERT_EQ(page_->Apply(), S_OK);
  EXPECT_EQ(
      NamesOf(*set_.Get()),
      (std::vector<std::string>{"FeatureLimit", "ImageSize", "ScreenSize", "Dpi", "PaletteSize",
                                "IconSize", "UseNetworkLinkControlTag", "MinRefreshPeriod",
                                "LinkDescription", "LinkName", "Message"}));
  EXPECT_EQ(TextOf(*set_.Get(), "ImageSize"), "abc");
  EXPECT_EQ(TextOf(*set_.Get(), "UseNetworkLinkControlTag"), "false");
  // The disabled edits are written all the same.
  EXPECT_EQ(TextOf(*set_.Get(), "MinRefreshPeriod"), "30");
}

// Neither a missing set nor one that rejects each value makes Apply fail, so a host can't learn
// from the result whether anything was stored.
TEST_F(KmlParamPageTest, apply_without_a_set_writes_nothing_and_refused_puts_still_succeed) {
  Activate();
  EXPECT_EQ(page_->Apply(), S_OK);
  com::ComPtr<RefusingPropertySet> refusing;
  ASSERT_EQ(com::MakeObject(&refusing), S_OK);
  ASSERT_EQ(page_->SetExtensionProperties(refusing.Get()), S_OK);
  ASSERT_EQ(page_->Show(win::SW_SHOW), S_OK);
  // With no value to read from this set, the edit falls back to its default.
  EXPECT_EQ(Edit(kEditFeatureLimit).Text(), "1000000");
  EXPECT_EQ(page_->Apply(), S_OK);
  // Ten edits and the tag make eleven attempts, so one refusal doesn't stop the writes that
  // follow.
  EXPECT_EQ(refusing->refusedPuts, 11);
}

// Hiding and showing must not refill the controls, or typed text that isn't applied yet would be
// lost. A newly handed set does replace it, at the next Show.
TEST_F(KmlParamPageTest, showing_again_keeps_the_typed_text_until_a_new_set_is_handed_over) {
  ShowWith(set_.Get());
  Edit(kEditFeatureLimit).SetText("500");
  ASSERT_EQ(page_->Show(win::SW_HIDE), S_OK);
  ASSERT_EQ(page_->Show(win::SW_SHOW), S_OK);
  EXPECT_EQ(Edit(kEditFeatureLimit).Text(), "500");

  com::ComPtr<com::PropertySet> other;
  ASSERT_EQ(com::MakeObject(&other), S_OK);
  other->SetValue(com::Bstr("FeatureLimit"), com::Variant("700"));
  ASSERT_EQ(page_->SetExtensionProperties(other.Get()), S_OK);
  ASSERT_EQ(page_->Show(win::SW_SHOW), S_OK);
  EXPECT_EQ(Edit(kEditFeatureLimit).Text(), "700");
}

// The page is never activated here, so it has no dialog to show.
TEST_F(KmlParamPageTest, show_without_a_dialog_is_unexpected) {
  EXPECT_EQ(page_->Show(win::SW_SHOW), E_UNEXPECTED);
}

// The message carries the old and new style in a structure the receiver may alter. For the
// extended style the page adds its bit, so 0x200 becomes 0x10200; a change of the ordinary style
// passes through unaltered. The bit lets keyboard navigation go into the page's child controls.
TEST_F(KmlParamPageTest, a_change_of_the_extended_style_keeps_the_control_parent_bit) {
  Activate();
  win::STYLESTRUCT change{0, 0x200};
  page_->Page()->HandleMessage(win::WM_STYLECHANGING, static_cast<win::WPARAM>(win::GWL_EXSTYLE),
                               reinterpret_cast<win::LPARAM>(&change));
  EXPECT_EQ(change.styleNew, 0x200u | win::WS_EX_CONTROLPARENT);
  win::STYLESTRUCT plain{0, 0x10};
  page_->Page()->HandleMessage(win::WM_STYLECHANGING, static_cast<win::WPARAM>(win::GWL_STYLE),
                               reinterpret_cast<win::LPARAM>(&plain));
  EXPECT_EQ(plain.styleNew, 0x10u);
}

// This works without activating the page, so a host can read the title before any window exists.
TEST_F(KmlParamPageTest, page_information_comes_from_the_servers_strings) {
  PROPPAGEINFO info;
  ASSERT_EQ(page_->GetPageInfo(&info), S_OK);
  EXPECT_EQ(info.pszTitle, "Globara property Page");
  EXPECT_EQ(info.pszHelpFile, "Help File Name");
  EXPECT_EQ(info.pszDocString, "Your Help String");
}

}  // namespace
}  // namespace kml_param_page_test
}  // namespace serverpages::kml
