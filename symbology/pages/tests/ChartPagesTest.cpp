// The Bar, Pie and Stacked Bar Chart pages as a user meets them: the axes or outline line, the
// orientation, the 3-D thickness slider and the leader lines with their property sheet.
#include <gtest/gtest.h>

#include <vector>

#include "PageTesting.h"
#include "com/ClassRegistry.h"
#include "com/ComponentCategories.h"
#include "display/ChartInterfaces.h"
#include "display/Charts.h"
#include "display/Lines.h"
#include "display/SimpleSymbols.h"
#include "display/TextInterfaces.h"
#include "display/Texts.h"
#include "symbology/framework/PageCategories.h"
#include "symbology/pages/ChartPageIds.h"
#include "symbology/pages/PageClasses.h"
#include "ui/OptionButton.h"
#include "ui/PropertySheet.h"
#include "ui/ScriptedActions.h"
#include "ui/Trackbar.h"
#include "ui/WindowServices.h"
#include "win/ImageFiles.h"
#include "win/testing/ScopedRegistryRoot.h"

namespace symbology::testing {
namespace chart_pages_test {

namespace bar = bar_chart_ids;
namespace pie = pie_chart_ids;
namespace stacked = stacked_chart_ids;

// A page of the text background category that edits any object and changes nothing: the leader
// sheet shows it, and the test accepts or cancels the sheet.
class LeaderSheetPage : public com::ComObject<IComPropertyPage> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{6B1E2F40-5C3D-4A7E-9F21-83D0C4B5A612}");
  static constexpr const char* kProgId = "ovraTest.LeaderSheetPage.1";
  // Static because the sheet creates the page itself and the test has no instance to ask. Each
  // entry holds a reference to its object until the fixture clears the list.
  static inline std::vector<com::ComPtr<IUnknown>> shown;

  HRESULT Title(com::Bstr* title) override {
    *title = com::Bstr("Leader");
    return S_OK;
  }
  // Accepts whatever it is given and records the first object of the set. An entry is added at
  // each call, so the number of entries is the number of times the page was asked.
  HRESULT Applies(IObjectSet* objects, VARIANT_BOOL* applies) override {
    com::ComPtr<IUnknown> object;
    objects->Item(1, object.ReleaseAndGetAddressOf());
    shown.push_back(object);
    *applies = VARIANT_TRUE;
    return S_OK;
  }
  // Offers no property set; together with an Apply that does nothing, this makes the page leave
  // the shown object as it is.
  HRESULT Fields(IObjectSet*, IPropertySet** fields) override {
    *fields = nullptr;
    return S_OK;
  }
  HRESULT Apply(IObjectSet*, IPropertySet*) override { return S_OK; }
};

template <class PageClass>
class ChartPageFixture : public RealPageFixture<PageClass> {
 protected:
  // Makes the test page known in two steps: the class is registered so that it can be created,
  // then its CLSID is put into the text background category, where the leader sheet looks for its
  // pages. registry_ is a member and therefore already constructed when this body runs.
  ChartPageFixture() {
    com::RegisterClass(com::ClassInfoOf<LeaderSheetPage>());
    com::ComPtr<ICatRegister> categories;
    EXPECT_EQ(com::CreateObject(CLSID_StdComponentCategoriesMgr, &categories), S_OK);
    CATID category = kTextBackgroundPropertyPagesCategory;
    EXPECT_EQ(categories->RegisterClassImplCategories(LeaderSheetPage::kClsid, 1, &category), S_OK);
  }
  // The body runs before registry_ is destroyed. Clearing the static list releases the recorded
  // leaders and keeps one test's entries out of the next one's count.
  ~ChartPageFixture() override {
    com::RevokeClass(LeaderSheetPage::kClsid);
    LeaderSheetPage::shown.clear();
  }

  bool Checked(int id) { return this->template Item<ui::OptionButton>(id).Value(); }
  ui::Trackbar& Slider(int id) { return this->template Item<ui::Trackbar>(id); }
  // The slider at `position`, then its scroll notice with `code`.
  void Scroll(int id, int position, win::WORD code) {
    // Moves the thumb first, then sends the dialog the message a trackbar sends its parent, with
    // the slider's own handle as the last parameter. This lets a test choose the notification
    // code, which UserDrag does not take.
    Slider(id).SetPosition(position);
    ui::SendMessage(this->Dialog().hWnd(), win::WM_VSCROLL, win::MAKEWPARAM(code, 0),
                    Slider(id).hWnd());
  }
  // The leader's sheet, accepted or cancelled by the user.
  void AnswerSheet(bool accept) {
    // The answer is queued, so this has to be called before the click that opens the sheet.
    ui::Script().QueueAction("PropertySheet", ui::act::Click(accept ? "cmdOK" : "cmdCancel"));
  }

  // Has to outlive both the registration in the constructor body and the clean-up in the
  // destructor body, which being a member ensures.
  win::testing::ScopedRegistryRoot registry_;
};

template <class I>
com::ComPtr<I> NewChart(REFCLSID clsid) {
  return NewDisplayObject<I>(clsid);
}

// Makes a simple line with a known colour and width, so a test can tell which of the two came from
// the line and which from the page.
com::ComPtr<ILineSymbol> NewLine(LONG rgb, double width) {
  auto line = NewDisplayObject<ILineSymbol>(display::SimpleLineSymbolClass::kClsid);
  line->SetColor(RgbColorOf(rgb).Get());
  line->SetWidth(width);
  return line;
}

// Reads the angle through the chart's MarkerSymbol interface. It starts at -1, so a call that
// wrote nothing does not pass for an angle of 0.
double MarkerAngle(IUnknown* chart) {
  double angle = -1;
  com::ComPtr<IUnknown>(chart).As<MarkerSymbol>()->Angle(&angle);
  return angle;
}

// As with the angle, -1 marks a thickness that was not written, which matters here because 0 is an
// expected result.
double Thickness(IUnknown* chart) {
  double thickness = -1;
  com::ComPtr<IUnknown>(chart).As<ThreeDChartSymbol>()->Thickness(&thickness);
  return thickness;
}

// Asks the chart for its leader at each call; null means that the chart has none at that moment.
com::ComPtr<ChartLeader> LeaderOf(IUnknown* chart) {
  com::ComPtr<ChartLeader> leader;
  com::ComPtr<IUnknown>(chart).As<ChartLeaderHolder>()->Leader(leader.ReleaseAndGetAddressOf());
  return leader;
}

// Pie Chart.

class PieChartPageTest : public ChartPageFixture<PieChartSymbolPropertyPage> {
 protected:
  com::ComPtr<PieChartSymbol> pie_ = NewChart<PieChartSymbol>(display::PieChartSymbolClass::kClsid);
};

// The page has two orientations, which stand for start angles of 90 and 0. Another angle, here 30,
// is shown as arithmetic but must not be overwritten until the user clicks an orientation.
TEST_F(PieChartPageTest, the_start_angle_is_written_only_after_an_orientation_click) {
  pie_.As<MarkerSymbol>()->SetAngle(30);
  Open(pie_);
  ASSERT_TRUE(Checked(pie::kArithmeticRadio));
  // Two edits elsewhere on the page make it write to the chart. The angle has to be 30 after them,
  // not the 0 of the checked radio.
  Click(pie::kOutlineCheck);
  Retype(pie::kOutlineWidthEdit, "2");
  EXPECT_EQ(MarkerAngle(pie_.Get()), 30);
  // The geographic choice writes two things: a start angle of 90, which is north, and a clockwise
  // sweep.
  Click(pie::kGeographicRadio);
  EXPECT_EQ(MarkerAngle(pie_.Get()), 90);
  VARIANT_BOOL clockwise = VARIANT_FALSE;
  pie_->Clockwise(&clockwise);
  EXPECT_EQ(clockwise, VARIANT_TRUE);
  Click(pie::kArithmeticRadio);
  EXPECT_EQ(MarkerAngle(pie_.Get()), 0);
  // A picture click also checks its radio.
  Click(pie::kGeographicPicture);
  EXPECT_EQ(MarkerAngle(pie_.Get()), 90);
  EXPECT_TRUE(Checked(pie::kGeographicRadio));
  EXPECT_FALSE(Checked(pie::kArithmeticRadio));
}

TEST_F(PieChartPageTest, the_orientation_pictures_show_the_start_radius_and_the_sweep_arrow) {
  Open(pie_);
  // Ink at each pixel, one string a row.
  const auto inkOf = [this](int picture) {
    // STM_GETIMAGE returns the bitmap that the static control shows.
    const auto bitmap = static_cast<win::HBITMAP>(ui::SendMessage(
        Item<ui::Control>(picture).hWnd(), win::STM_GETIMAGE, win::IMAGE_BITMAP, 0));
    const win::BitmapData* data = win::GetBitmapData(bitmap);
    std::vector<std::string> rows;
    // A picture without bitmap data gives no rows, which the size checks below then report.
    for (win::LONG y = 0; data && y < data->height; ++y) {
      rows.emplace_back();
      // Pixels lie row by row in one array: in a picture 16 wide, x = 2 and y = 13 is pixel 13 *
      // 16 + 2 = 210. A value of 0 is drawn as '#'.
      for (win::LONG x = 0; x < data->width; ++x)
        rows.back() += data->pixels[static_cast<size_t>(y * data->width + x)] == 0 ? '#' : '.';
    }
    return rows;
  };
  const std::vector<std::string> geographic = inkOf(pie::kGeographicPicture);
  const std::vector<std::string> arithmetic = inkOf(pie::kArithmeticPicture);
  // These must be ASSERTs, because the lines below index into the rows.
  ASSERT_EQ(geographic.size(), 16u);
  ASSERT_EQ(arithmetic.size(), 16u);
  // From the centre at (2, 13): up to north, or right to east, the whole radius inked.
  for (int i = 2; i <= 13; ++i) {
    EXPECT_EQ(geographic[static_cast<size_t>(i)][2], '#') << i;
    EXPECT_EQ(arithmetic[13][static_cast<size_t>(i)], '#') << i;
  }
  // Each picture may have its own radius alone: in the geographic one, columns 3 to 11 of the
  // centre's row are blank, and in the arithmetic one a point straight above the centre is.
  EXPECT_EQ(geographic[13].substr(3, 9), std::string(9, '.'));
  EXPECT_EQ(arithmetic[7][2], '.');
  // One picture is the other mirrored on the diagonal: the same sweep, the other way round.
  for (size_t y = 2; y <= 13; ++y) {
    for (size_t x = 2; x <= 13; ++x)
      EXPECT_EQ(geographic[y][x], arithmetic[15 - x][15 - y]) << x << "," << y;
  }
}

TEST_F(PieChartPageTest, the_3d_switch_enables_both_sliders_and_the_tilt_is_written) {
  // The tilt is set beforehand to show that the slider takes its position from the chart even
  // while it is disabled.
  pie_.As<ThreeDChartSymbol>()->SetTilt(40);
  Open(pie_);
  EXPECT_FALSE(Enabled(pie::kTiltSlider));
  EXPECT_FALSE(Enabled(pie::kThicknessSlider));
  EXPECT_EQ(Slider(pie::kTiltSlider).Maximum(), 90);
  EXPECT_EQ(Slider(pie::kTiltSlider).Position(), 40);
  Click(pie::kThreeDCheck);
  EXPECT_TRUE(Enabled(pie::kTiltSlider));
  EXPECT_TRUE(Enabled(pie::kThicknessSlider));
  // Here the drag itself, and not a message sent by the test, must carry the 60 to the chart.
  Slider(pie::kTiltSlider).UserDrag(60);
  LONG tilt = 0;
  pie_.As<ThreeDChartSymbol>()->Tilt(&tilt);
  EXPECT_EQ(tilt, 60);
  VARIANT_BOOL threeD = VARIANT_FALSE;
  pie_.As<ThreeDChartSymbol>()->Display3D(&threeD);
  EXPECT_EQ(threeD, VARIANT_TRUE);
}

// Bar Chart.

class BarChartPageTest : public ChartPageFixture<BarChartSymbolPropertyPage> {
 protected:
  com::ComPtr<BarChartSymbol> bar_ = NewChart<BarChartSymbol>(display::BarChartSymbolClass::kClsid);
};

// Opening the page must not give the chart an axes line it did not have. The line appears once the
// page writes, and it is a cartographic one.
TEST_F(BarChartPageTest, a_chart_without_axes_gets_a_cartographic_line_at_the_first_edit) {
  Open(bar_);
  com::ComPtr<ILineSymbol> axes;
  bar_->Axes(axes.ReleaseAndGetAddressOf());
  EXPECT_FALSE(axes);
  EXPECT_FALSE(Enabled(kChartLineColorButton));
  // The colour button follows this switch, so it has to come before the colour is picked.
  Click(bar::kAxesCheck);
  EXPECT_TRUE(Enabled(kChartLineColorButton));
  PickColor(kChartLineColorButton, 0x00FF00);
  Retype(bar::kAxesWidthEdit, "2.5");
  bar_->Axes(axes.ReleaseAndGetAddressOf());
  ASSERT_TRUE(axes);
  // As gives null when the object lacks the interface, so this tests the kind of line.
  EXPECT_TRUE(axes.As<CartographicLineSymbol>());
  com::ComPtr<IColor> color;
  axes->Color(color.ReleaseAndGetAddressOf());
  EXPECT_EQ(RgbOf(color.Get()), 0x00FF00);
  double width = 0;
  axes->Width(&width);
  EXPECT_EQ(width, 2.5);
  VARIANT_BOOL show = VARIANT_FALSE;
  bar_->ShowAxes(&show);
  EXPECT_EQ(show, VARIANT_TRUE);
}

// The two sources are mixed: from the chosen line come the object and its red, from the page comes
// the width. The line arrives with width 3 and leaves with the 1 that the page showed.
TEST_F(BarChartPageTest, the_chosen_axes_line_keeps_the_page_width_and_brings_its_colour) {
  bar_->SetShowAxes(VARIANT_TRUE);
  bar_->SetAxes(NewLine(0x000000, 1).Get());
  Open(bar_);
  const auto red = NewLine(0x0000FF, 3);
  ScriptedSelector::choice = red;
  Click(bar::kAxesButton);
  com::ComPtr<ILineSymbol> axes;
  bar_->Axes(axes.ReleaseAndGetAddressOf());
  EXPECT_TRUE(com::IsSameObject(axes.Get(), red.Get()));
  double width = 0;
  axes->Width(&width);
  EXPECT_EQ(width, 1);
  com::ComPtr<IColor> color;
  axes->Color(color.ReleaseAndGetAddressOf());
  EXPECT_EQ(RgbOf(color.Get()), 0x0000FF);
  EXPECT_EQ(page_->IsPageDirty(), S_OK);
}

TEST_F(BarChartPageTest, a_thickness_is_shown_rounded_and_written_back_whole) {
  bar_.As<ThreeDChartSymbol>()->SetThickness(7.5);
  Open(bar_);
  EXPECT_EQ(Slider(bar::kThicknessSlider).Position(), 8);
  EXPECT_EQ(Slider(bar::kThicknessSlider).Maximum(), 32);
  EXPECT_EQ(Thickness(bar_.Get()), 7.5);
  Retype(bar::kWidthEdit, "4");
  EXPECT_EQ(Thickness(bar_.Get()), 8.0);
}

TEST_F(BarChartPageTest, sliders_write_on_thumb_track_and_end_track_only) {
  const struct {
    win::WORD code;
    // The first code must leave the new chart's thickness at 0; the other two must write the
    // slider's 20.
    double written;
  } kBarChartScrollCodes[] = {{4, 0.0}, {win::TB_THUMBTRACK, 20.0}, {win::TB_ENDTRACK, 20.0}};
  for (const auto& scroll : kBarChartScrollCodes) {
    SCOPED_TRACE(scroll.code);
    // A new chart for each code, or the 20 written in one round would still be there in the next.
    auto chart = NewChart<BarChartSymbol>(display::BarChartSymbolClass::kClsid);
    Open(chart);
    Scroll(bar::kThicknessSlider, 20, scroll.code);
    EXPECT_EQ(Thickness(chart.Get()), scroll.written);
  }
}

TEST_F(BarChartPageTest, a_picture_click_sets_the_orientation_and_checks_its_radio) {
  bar_->SetVerticalBars(VARIANT_TRUE);
  Open(bar_);
  EXPECT_TRUE(Checked(bar::kColumnRadio));
  // The picture acts as a larger target for its radio: the click must write the orientation and
  // also move the check mark from column to bar.
  Click(bar::kBarPicture);
  VARIANT_BOOL vertical = VARIANT_TRUE;
  bar_->VerticalBars(&vertical);
  EXPECT_EQ(vertical, VARIANT_FALSE);
  EXPECT_TRUE(Checked(bar::kBarRadio));
  EXPECT_FALSE(Checked(bar::kColumnRadio));
  EXPECT_NE(ui::SendMessage(Item<ui::Control>(bar::kBarPicture).hWnd(), win::STM_GETIMAGE,
                            win::IMAGE_BITMAP, 0),
            0);
}

TEST_F(BarChartPageTest, the_leader_switch_takes_the_held_leader_away_and_gives_it_back) {
  // A line callout also serves as a ChartLeader, which is why its class can be created through
  // that interface.
  bar_.As<ChartLeaderHolder>()->SetLeader(
      NewDisplayObject<ChartLeader>(display::LineCalloutClass::kClsid).Get());
  Open(bar_);
  const auto leader = LeaderOf(bar_.Get());
  EXPECT_TRUE(Enabled(bar::kLeaderButton));
  // The chart loses its leader while the page keeps it, so the next click can give back the same
  // object instead of a new one.
  Click(bar::kLeaderCheck);
  EXPECT_FALSE(LeaderOf(bar_.Get()));
  EXPECT_FALSE(Enabled(bar::kLeaderButton));
  Click(bar::kLeaderCheck);
  EXPECT_TRUE(com::IsSameObject(LeaderOf(bar_.Get()).Get(), leader.Get()));
}

// A leader that the page makes because the switch was turned on is plain: its border and accent
// bar are null. A leader first shown in the sheet is different, as a later test checks.
TEST_F(BarChartPageTest, a_leader_made_by_a_write_has_no_border_or_accent_bar) {
  Open(bar_);
  Click(bar::kLeaderCheck);
  const auto callout = LeaderOf(bar_.Get()).As<LineCallout>();
  ASSERT_TRUE(callout);
  com::ComPtr<FillSymbol> border;
  callout->Border(border.ReleaseAndGetAddressOf());
  com::ComPtr<ILineSymbol> accentBar;
  callout->AccentBar(accentBar.ReleaseAndGetAddressOf());
  EXPECT_FALSE(border);
  EXPECT_FALSE(accentBar);
}

TEST_F(BarChartPageTest, the_leader_sheet_shows_the_text_background_pages_with_the_first_option) {
  bar_.As<ChartLeaderHolder>()->SetLeader(
      NewDisplayObject<ChartLeader>(display::LineCalloutClass::kClsid).Get());
  Open(bar_);
  const auto leader = LeaderOf(bar_.Get());
  // Queued before the click, since the sheet takes its answer from the queue.
  AnswerSheet(true);
  Click(bar::kLeaderButton);
  ASSERT_EQ(ui::Records().propertySheets.size(), 1u);
  const ui::PropertySheetRecord& sheet = ui::Records().propertySheets.back();
  // One category is asked for, the same one under which the fixture registered the test page.
  EXPECT_EQ(sheet.categories, std::vector<std::string>{"{F1CAF8B0-25C3-11D3-80DA-0080C79F0371}"});
  EXPECT_TRUE(sheet.firstDisplayOption);
  EXPECT_TRUE(sheet.accepted);
  ASSERT_EQ(LeaderSheetPage::shown.size(), 1u);
  // The sheet is given the leader that the chart holds, and after acceptance the chart still has
  // that object.
  EXPECT_TRUE(com::IsSameObject(LeaderSheetPage::shown[0].Get(), leader.Get()));
  EXPECT_TRUE(com::IsSameObject(LeaderOf(bar_.Get()).Get(), leader.Get()));
  EXPECT_EQ(page_->IsPageDirty(), S_OK);
}

TEST_F(BarChartPageTest, a_leader_made_for_the_sheet_keeps_its_border_once_accepted) {
  Open(bar_);
  // The button is disabled while the leader is off: its command as such.
  AnswerSheet(true);
  // Sends the button's command straight to the dialog, because a disabled button takes no click.
  ui::SendMessage(Dialog().hWnd(), win::WM_COMMAND,
                  win::MAKEWPARAM(static_cast<win::WORD>(bar::kLeaderButton), win::BN_CLICKED), 0);
  // Acceptance alone does not put the leader on the chart: the switch is still off, and it
  // decides.
  EXPECT_FALSE(LeaderOf(bar_.Get()));
  Click(bar::kLeaderCheck);
  const auto callout = LeaderOf(bar_.Get()).As<LineCallout>();
  ASSERT_TRUE(callout);
  // The switch must bring in the leader that the sheet showed, not make another. That is why its
  // border is still there below, whereas a leader made by the switch itself has none.
  EXPECT_TRUE(com::IsSameObject(callout.Get(), LeaderSheetPage::shown.at(0).Get()));
  com::ComPtr<FillSymbol> border;
  callout->Border(border.ReleaseAndGetAddressOf());
  EXPECT_TRUE(border);
}

TEST_F(BarChartPageTest, a_cancelled_leader_sheet_changes_nothing) {
  bar_.As<ChartLeaderHolder>()->SetLeader(
      NewDisplayObject<ChartLeader>(display::LineCalloutClass::kClsid).Get());
  Open(bar_);
  const auto leader = LeaderOf(bar_.Get());
  // The same path as for an accepted sheet, with the other button: the sheet is opened and
  // recorded, but the chart must keep the leader it had.
  AnswerSheet(false);
  Click(bar::kLeaderButton);
  ASSERT_EQ(ui::Records().propertySheets.size(), 1u);
  EXPECT_FALSE(ui::Records().propertySheets.back().accepted);
  EXPECT_TRUE(com::IsSameObject(LeaderOf(bar_.Get()).Get(), leader.Get()));
}

// Stacked Bar Chart.

class StackedChartPageTest : public ChartPageFixture<StackedChartSymbolPropertyPage> {
 protected:
  com::ComPtr<StackedChartSymbol> stacked_ =
      NewChart<StackedChartSymbol>(display::StackedChartSymbolClass::kClsid);
};

// The outline switch governs a whole group of controls. The two tics radios belong to it although
// the first of them is hidden, so their enabled state is checked apart from their visibility.
TEST_F(StackedChartPageTest, the_outline_switch_enables_its_controls_and_the_tics_stay_hidden) {
  Open(stacked_);
  EXPECT_FALSE(Item<ui::Control>(stacked::kTicsOnRadio).Visible());
  EXPECT_TRUE(Checked(stacked::kTicsOffRadio));
  EXPECT_FALSE(Enabled(stacked::kOutlineButton));
  EXPECT_FALSE(Enabled(stacked::kTicsOffRadio));
  Click(stacked::kOutlineCheck);
  for (int id : {kChartLineColorButton, stacked::kOutlineWidthEdit, stacked::kOutlineButton,
                 stacked::kTicsOnRadio, stacked::kTicsOffRadio})
    EXPECT_TRUE(Enabled(id)) << id;
  // Two edits outside the outline group show that the width and the orientation are written along
  // with the switch.
  Retype(stacked::kWidthEdit, "9");
  Click(stacked::kBarRadio);
  double width = 0;
  stacked_->Width(&width);
  EXPECT_EQ(width, 9);
  VARIANT_BOOL vertical = VARIANT_TRUE;
  stacked_->VerticalBar(&vertical);
  EXPECT_EQ(vertical, VARIANT_FALSE);
  VARIANT_BOOL useOutline = VARIANT_FALSE;
  stacked_->UseOutline(&useOutline);
  EXPECT_EQ(useOutline, VARIANT_TRUE);
  com::ComPtr<ILineSymbol> outline;
  stacked_->Outline(outline.ReleaseAndGetAddressOf());
  // With the outline in use, the chart must also hold a line to draw it with.
  EXPECT_TRUE(outline);
}

}  // namespace chart_pages_test
}  // namespace symbology::testing
