/*
 * The filter effects window is opened here as its callers do it, and its panel choice, layout,
 * Delete button and unloading are checked. Filter builds an element type with one property and one
 * filter, and Opened hands these to the window's default instance before Show. The window stays a
 * usable object after unloading, so tests can still check what it released. Its placement and
 * state go through stored values, which Stored reads and Store prepares.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EffectWindowTest.h"
#include "com/Variant.h"
#include "grid/ControlManager.h"
#include "panels/InfoBoundedFilter.h"
#include "panels/InfoDiscreteFilter.h"
#include "panels/frmVXFilterEffect.h"
#include "schematic/PropertyInterfaces.h"
#include "ui/Constants.h"

namespace designer {
namespace {

// The sub-symbol marker's code.
constexpr LONG kFilterWindowMarker = 1013;

class frmVXFilterEffectTest : public testing::EffectWindowTest {
 protected:
  // A filter of the bounded property "Diameter" (or the discrete "Material") of a new element
  // type of `kind`.
  com::ComPtr<IVxFilter> Filter(bool bounded, LONG kind = kVxNode) {
    com::ComPtr<IVxElementType> pipes;
    // The running number keeps type names apart when one test builds several filters in the same
    // project.
    const std::string typeName = "Pipes" + std::to_string(++types);
    EXPECT_EQ(S_OK, edit->CreateElementType(typeName, kind, nullptr, VARIANT_FALSE,
                                            pipes.ReleaseAndGetAddressOf()));
    // Value type 3 is String, which is why the bounds and the discrete value are passed as text.
    // The member `property` is overwritten on each call.
    EXPECT_EQ(S_OK, pipes->CreateProperty(bounded ? "Diameter" : "Material",
                                          bounded ? kVxBoundedProperty : kVxDiscreteProperty, 3, 0,
                                          property.ReleaseAndGetAddressOf()));
    if (bounded) {
      com::ComPtr<IVxBoundedFilter> made;
      EXPECT_EQ(S_OK, property.As<IVxBoundedProperty>()->CreateBoundedFilter(
                          1, "Small", com::Variant("10"), com::Variant("20"),
                          made.ReleaseAndGetAddressOf()));
      return made;
    }
    com::ComPtr<IVxDiscreteFilter> made;
    EXPECT_EQ(S_OK, property.As<IVxDiscreteProperty>()->CreateDiscreteFilter(
                        1, "Steel", com::Variant("ST"), made.ReleaseAndGetAddressOf()));
    return made;
  }
  // Opens on the filter as the property panel does.
  frmVXFilterEffect& Opened(const com::ComPtr<IVxFilter>& filter) {
    // The filter, its property and the caller are all in place before Show, since the window
    // builds its panel from them when it opens.
    auto& window = ui::App().DefaultInstance<frmVXFilterEffect>();
    if (auto bounded = filter.As<IVxBoundedFilter>()) {
      window.SetBoundedF(bounded);
    } else {
      window.SetDiscreteF(filter.As<IVxDiscreteFilter>());
    }
    // This is the property of the filter built last, so a filter has to be opened before Filter is
    // called again.
    window.SetPropertyF(property);
    // The window gets a bare pointer and does not own the caller, which therefore has to outlive
    // the opened window.
    window.m_PreviousInfo = caller.get();
    window.Show();
    return window;
  }
  static bool Marked(IVxFilter* filter, const char* subSymbol) {
    VARIANT_BOOL isSet = VARIANT_FALSE;
    EXPECT_EQ(S_OK, filter->IsSubSymbolEffectSet(subSymbol, kFilterWindowMarker, &isSet));
    return isSet == VARIANT_TRUE;
  }

  com::ComPtr<IVxProperty> property;
  int types = 0;
};

TEST_F(frmVXFilterEffectTest, the_property_kind_chooses_the_panel_shown_on_its_filter) {
  for (bool bounded : {true, false}) {
    SCOPED_TRACE(bounded ? "bounded" : "discrete");
    frmVXFilterEffect& window = Opened(Filter(bounded));
    EXPECT_EQ(window.Caption(), "Filter Effects");
    EXPECT_EQ(window.m_FilterEffectGrid.HelpContextID(), frmVXFilterEffect::kHelpContextId);
    // Both casts are tested so that the right panel must be present and the other kind absent.
    EXPECT_EQ(bounded, dynamic_cast<InfoBoundedFilter*>(window.Panel().get()) != nullptr);
    EXPECT_EQ(!bounded, dynamic_cast<InfoDiscreteFilter*>(window.Panel().get()) != nullptr);
    EXPECT_EQ(window.CtrlManager()->Info(), window.Panel());
    const int32_t nameRow = window.CtrlManager()->GetRow("Name");
    ASSERT_GE(nameRow, 0);
    EXPECT_EQ(window.m_FilterEffectGrid.TextMatrix(nameRow, 1), bounded ? "Small" : "Steel");
    // A null pointer tells the controller's users that this window has no such button; Add and
    // Delete are the two it offers.
    EXPECT_EQ(window.BtnEdit(), nullptr);
    EXPECT_EQ(window.BtnAddFlag(), nullptr);
    EXPECT_EQ(window.BtnUp(), nullptr);
    EXPECT_EQ(window.BtnDown(), nullptr);
    EXPECT_EQ(window.BtnAdd(), &window.m_btnAdd);
    EXPECT_EQ(window.BtnDelete(), &window.m_btnDelete);
    // The default instance is shared between passes, so it is unloaded before the other kind of
    // filter is opened.
    window.Unload();
  }
}

TEST_F(frmVXFilterEffectTest, first_opening_centres_the_design_size_and_stacks_the_buttons) {
  frmVXFilterEffect& window = Opened(Filter(true));
  EXPECT_EQ(window.Width(), 6750);
  EXPECT_EQ(window.Height(), 6255);
  EXPECT_EQ(window.Left(), 4365);
  EXPECT_EQ(window.Top(), 1910);
  EXPECT_EQ(window.m_TabStrip.Left(), 120);
  EXPECT_EQ(window.m_TabStrip.Top(), 120);
  EXPECT_EQ(window.m_TabStrip.Width(), 6390);
  // Laid out in the height above the status bar.
  const int32_t bar = window.StatusBar1.Height();
  EXPECT_EQ(window.m_TabStrip.Height(), 2775 - bar);
  EXPECT_EQ(window.m_framePreview.Left(), 120);
  // The tab strip ends at 120 + 2775 - bar, that is 2895 - bar, and the preview frame starts 120
  // below it.
  EXPECT_EQ(window.m_framePreview.Top(), 3015 - bar);
  EXPECT_EQ(window.m_btnClose.Left(), 4215);
  // The buttons are stacked upwards from Close in steps of 495: 5295, 4800, 4305.
  EXPECT_EQ(window.m_btnClose.Top(), 5295 - bar);
  EXPECT_EQ(window.m_btnDelete.Top(), 4800 - bar);
  EXPECT_EQ(window.m_btnAdd.Top(), 4305 - bar);
}

TEST_F(frmVXFilterEffectTest, the_grid_columns_share_its_width_by_their_count) {
  frmVXFilterEffect& window = Opened(Filter(true));
  // A window width of 7420 gives the grid a round 7000, which makes the expected shares easy to
  // follow.
  ASSERT_TRUE(window.UserResize(7420, 6255));
  ui::HFlexGrid& grid = window.m_FilterEffectGrid;
  EXPECT_EQ(grid.Width(), 7000);
  const struct {
    int32_t cols;
    std::vector<int32_t> widths;
  } cases[] = {
      {2, {2450, 4550}},
      {3, {2309, 2309, 2309}},
      {1, {6928}},
  };
  for (const auto& c : cases) {
    grid.SetCols(c.cols);
    // Resize is called by hand because a new column count has to be laid out while the window
    // keeps its size.
    window.Resize();
    std::vector<int32_t> widths;
    for (int32_t col = 0; col < c.cols; ++col) widths.push_back(grid.ColWidth(col));
    EXPECT_EQ(widths, c.widths) << c.cols;
  }
}

TEST_F(frmVXFilterEffectTest, delete_marks_the_project_modified_whatever_it_removed) {
  frmVXFilterEffect& window = Opened(Filter(true));
  // Building the filter may already have touched the flag, so it is cleared to make the click its
  // sole cause.
  Start::Program().g_oVXO->SetModified(false);
  // The button is enabled by hand so that the click gets through, although this filter was given
  // no sub symbols to delete.
  window.m_btnDelete.SetEnabled(true);
  ASSERT_TRUE(window.m_btnDelete.UserClick());
  EXPECT_TRUE(Start::Program().g_oVXO->Modified());
}

TEST_F(frmVXFilterEffectTest, unloading_stores_drops_node_markers_then_shows_the_caller) {
  const struct {
    LONG kind;
    // Closing removes the markers of a node filter and leaves those of a link filter alone.
    bool markerKept;
  } cases[] = {{kVxNode, false}, {kVxLink, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto filter = Filter(false, c.kind);
    ASSERT_EQ(S_OK,
              filter->SetSubSymbolEffect("S1", kFilterWindowMarker, com::Variant(int16_t{2})));
    ASSERT_EQ(S_OK,
              filter->SetSubSymbolEffect("S2", kFilterWindowMarker, com::Variant(int16_t{2})));
    // S2 carries a real effect beside its marker while S1 has the marker alone, which shows that
    // the cleanup takes the marker and not the sub symbol's other effects.
    ASSERT_EQ(S_OK, filter->SetSubSymbolEffect("S2", 1000, com::Variant("255")));
    // Calls recorded in the previous pass are dropped, so exactly one "Display" can be expected
    // after closing.
    caller->calls.clear();
    frmVXFilterEffect& window = Opened(filter);
    ASSERT_TRUE(window.m_btnClose.UserClick());
    EXPECT_FALSE(window.IsLoaded());
    EXPECT_EQ(Marked(filter.Get(), "S1"), c.markerKept);
    EXPECT_EQ(Marked(filter.Get(), "S2"), c.markerKept);
    VARIANT_BOOL colour = VARIANT_FALSE;
    EXPECT_EQ(S_OK, filter->IsSubSymbolEffectSet("S2", 1000, &colour));
    EXPECT_EQ(colour, VARIANT_TRUE);
    EXPECT_EQ(caller->calls, Texts{"Display"});
    // The placement is stored as left, top, width, height, here the centred design size, and state
    // 0 is a window neither minimized nor maximized.
    EXPECT_EQ(Stored(frmVXFilterEffect::kPositionValue), "4365,1910,6750,6255");
    EXPECT_EQ(Stored(frmVXFilterEffect::kStateValue), "0");
    // Unloading lets go of the property, the controller and the caller, so the surviving default
    // instance holds on to none of them.
    EXPECT_FALSE(window.PropertyF());
    EXPECT_FALSE(window.CtrlManager());
    EXPECT_EQ(window.m_PreviousInfo, nullptr);
  }
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(frmVXFilterEffectTest, a_stored_placement_and_state_are_taken_back) {
  Store(frmVXFilterEffect::kPositionValue, "300,450,7000,7500");
  // State 2 is maximized, the same number as ui::vbMaximized.
  Store(frmVXFilterEffect::kStateValue, int32_t{2});
  frmVXFilterEffect& window = Opened(Filter(true));
  EXPECT_EQ(window.WindowState(), ui::vbMaximized);
  EXPECT_EQ(window.Left(), 300);
  EXPECT_EQ(window.Height(), 7500);
  ASSERT_TRUE(window.UserClose());
  // Although the window closes while maximized, the text still holds the normal placement, so a
  // later return from maximized has a size to go back to.
  EXPECT_EQ(Stored(frmVXFilterEffect::kPositionValue), "300,450,7000,7500");
  EXPECT_EQ(Stored(frmVXFilterEffect::kStateValue), "2");
}

}  // namespace
}  // namespace designer
