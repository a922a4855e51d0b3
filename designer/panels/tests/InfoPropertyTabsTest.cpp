// The property panel's tabs, the host's filter buttons and the tab kept between panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InfoPropertyTest.h"
#include "ui/CommandButton.h"

namespace designer::testing {
namespace {

using Keys = std::vector<std::string>;

// Adds nothing to the base fixture and exists so that these tests run under their own name. They
// share the base's SetUp, which starts a project and hides the label "All"; a test expecting the
// "All" tab must therefore replace vxo->hiddenLabels before the tabs are built.
class InfoPropertyTabsTest : public InfoPropertyTest {};

// Each case is checked twice on the same panel: once through Init with "All" hidden, then through
// InitTab alone after the policy has changed. The "Filters" tab needs at least one filter as well
// as the right kind, so the bounded kind appears both with 0 and with 2 filters.
TEST_F(InfoPropertyTabsTest, tabs_follow_the_property_kind_and_the_policy) {
  struct Case {
    const char* name;
    LONG kind;
    int filters;
    Keys designerTabs;
    Keys allPolicyTabs;
  };
  const Case cases[] = {
      {"direct", kVxDirectProperty, 0, {"General"}, {"General", "All"}},
      {"textual",
       kVxTextualProperty,
       0,
       {"General", "Effects", "Others"},
       {"General", "Effects", "Others", "All"}},
      {"bounded without filters",
       kVxBoundedProperty,
       0,
       {"General", "Effects", "Others"},
       {"General", "Effects", "Others", "All"}},
      {"bounded with filters",
       kVxBoundedProperty,
       2,
       {"General", "Effects", "Others", "Filters"},
       {"General", "Effects", "Others", "Filters", "All"}},
      {"discrete with a filter",
       kVxDiscreteProperty,
       1,
       {"General", "Effects", "Others", "Filters"},
       {"General", "Effects", "Others", "Filters", "All"}},
  };
  // The cases share one project, so the counter gives each its own element type: "Type1" up to
  // "Type5".
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto property = Property(ElementType("Type" + std::to_string(++made)).Get(), "P", c.kind);
    for (int i = 1; i <= c.filters; ++i)
      AddFilter(property.Get(), "F" + std::to_string(i), "1", "2");
    // Has to be set in every round, because the end of the previous round left "All" shown.
    vxo->hiddenLabels = {"All"};
    Show(property);
    EXPECT_EQ(Tabs(), c.designerTabs);
    EXPECT_EQ(SelectedTab(), "General");
    // No tab carries the label "Hidden", so this list hides nothing and "All" joins the strip as
    // its last tab.
    vxo->hiddenLabels = {"Hidden"};
    panel->InitTab("General");
    EXPECT_EQ(Tabs(), c.allPolicyTabs);
  }
}

TEST_F(InfoPropertyTabsTest, a_hidden_tab_is_not_offered) {
  auto property = PumpProperty(kVxBoundedProperty);
  AddFilter(property.Get(), "Low", "0", "10");
  // Replacing the whole list also drops the base's "All" entry, which is why "All" is among the
  // expected tabs while "Effects" is missing.
  vxo->hiddenLabels = {"Effects"};
  Show(property);
  EXPECT_EQ(Tabs(), (Keys{"General", "Others", "Filters", "All"}));
}

TEST_F(InfoPropertyTabsTest, bounded_and_discrete_properties_caption_the_filter_buttons) {
  for (LONG kind : {kVxBoundedProperty, kVxDiscreteProperty}) {
    SCOPED_TRACE(kind);
    // Both buttons start in the opposite of the expected state, so the checks pass only if showing
    // the property really changes them.
    host->m_btnAdd.SetVisible(false);
    host->m_btnDelete.SetVisible(true);
    Show(Property(ElementType("Pump" + std::to_string(kind)).Get(), "Flow", kind));
    EXPECT_EQ(host->m_btnAdd.Caption(), "Add Filter");
    EXPECT_TRUE(host->m_btnAdd.Visible());
    EXPECT_EQ(host->m_btnDelete.Caption(), "Delete Filter");
    // Delete shows on the Filters tab only; this property has none.
    EXPECT_FALSE(host->m_btnDelete.Visible());
  }
}

TEST_F(InfoPropertyTabsTest,
       textual_and_direct_properties_leave_the_buttons_as_the_host_left_them) {
  for (LONG kind : {kVxTextualProperty, kVxDirectProperty}) {
    SCOPED_TRACE(kind);
    // Set afresh for each kind. Unlike the bounded and discrete kinds, these two must not caption
    // the buttons or bring Add back.
    host->m_btnAdd.SetCaption("Add");
    host->m_btnAdd.SetVisible(false);
    host->m_btnDelete.SetCaption("Delete");
    Show(Property(ElementType("Pump" + std::to_string(kind)).Get(), "Flow", kind, 1002));
    EXPECT_EQ(host->m_btnAdd.Caption(), "Add");
    EXPECT_FALSE(host->m_btnAdd.Visible());
    EXPECT_EQ(host->m_btnDelete.Caption(), "Delete");
  }
}

// Filter numbers start at 1: A, B and C are appended at positions 1, 2 and 3, so the selection
// after Init is 3, equal to the count.
TEST_F(InfoPropertyTabsTest, the_selected_filter_is_the_last_one_after_init) {
  auto property = PumpProperty(kVxDiscreteProperty);
  for (const char* name : {"A", "B", "C"}) AddFilter(property.Get(), name, name);
  Show(property);
  EXPECT_EQ(peer.SelectedFilter(), 3);
  EXPECT_EQ(peer.FilterCount(property.Get()), 3);

  // The textual property has no filters, yet the selection falls back to 1, not 0, and the 3 of
  // the previous property is not carried over.
  Show(Property(ElementType("Valve").Get(), "Label", kVxTextualProperty));
  EXPECT_EQ(peer.SelectedFilter(), 1);
  EXPECT_EQ(peer.FilterCount(peer.Property().Get()), 0);
}

TEST_F(InfoPropertyTabsTest, the_tab_of_the_panel_shown_before_stays_selected_when_offered) {
  auto pump = ElementType("Pump");
  auto textual = Property(pump.Get(), "Label", kVxTextualProperty);
  auto bounded = Property(pump.Get(), "Size", kVxBoundedProperty);
  auto direct = Property(pump.Get(), "Width", kVxDirectProperty, 1002);
  Show(textual);
  SelectTab("Others");
  // "Others" is offered for the bounded property too, so it stays selected. The first row is
  // checked as well, to prove that the grid was filled for that tab and not just the strip set.
  Show(bounded);
  EXPECT_EQ(SelectedTab(), "Others");
  EXPECT_EQ(RowLabels().front(), "Decimal Precision");

  SelectTab("Effects");
  // A direct property offers no "Effects" tab, so the selection falls back to the first one,
  // "General".
  Show(direct);
  EXPECT_EQ(SelectedTab(), "General");
  EXPECT_EQ(RowLabels().front(), "Definition");
}

TEST_F(InfoPropertyTabsTest, an_empty_tab_strip_selects_the_first_tab) {
  ASSERT_EQ(host->m_infTabStrip.TabList().Count(), 0);
  Show(PumpProperty(kVxTextualProperty));
  EXPECT_EQ(SelectedTab(), "General");
  // Showing a property must resize the host exactly once.
  EXPECT_EQ(host->resizes, 1);

  // An empty name matches no tab and again leads to the first one.
  panel->InitTab("");
  EXPECT_EQ(SelectedTab(), "General");
}

TEST_F(InfoPropertyTabsTest, no_property_gives_no_tabs_and_hides_the_editors) {
  Show(PumpProperty(kVxTextualProperty));
  host->m_infTxtBox.SetVisible(true);
  // The strip was filled by the Show above, so a count of 0 proves that a null property clears it.
  // The text box was made visible by hand so that Display has something to hide.
  Show({});
  EXPECT_EQ(host->m_infTabStrip.TabList().Count(), 0);
  panel->Display();
  EXPECT_FALSE(host->m_infTxtBox.Visible());
}

TEST_F(InfoPropertyTabsTest, a_failing_display_is_shown_by_the_dispatch) {
  auto property = PumpProperty(kVxTextualProperty);
  Show(property);
  com::testing::FailCall("IVxProperty.Attribute", E_FAIL, 1, 1, "The attribute is unreachable");
  // The failure must end in a message box instead of escaping from SelectTab, and the two tab
  // changes together must give exactly one box.
  SelectTab("Effects");
  SelectTab("General");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "The attribute is unreachable");
  // The next display goes through again.
  SelectTab("Others");
  SelectTab("General");
  EXPECT_EQ(ValueOf("Name"), "Flow");
}

}  // namespace
}  // namespace designer::testing
