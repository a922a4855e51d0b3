// The Template page: the strip of squares shown for a pattern, the clicks and drags on it,
// "Clear", and what the page writes and applies.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PageTesting.h"
#include "com/Persist.h"
#include "display/Fills.h"
#include "display/Lines.h"
#include "display/SimpleSymbols.h"
#include "symbology/pages/LinePageIds.h"
#include "symbology/pages/PageClasses.h"
#include "ui/Constants.h"
#include "ui/Painting.h"
#include "ui/WindowServices.h"
#include "win/Screen.h"

namespace symbology::testing {
namespace template_page_test {

namespace ids = template_ids;
using Pattern = std::vector<std::pair<double, double>>;

// The tests see the strip only as the user would: they read the squares back from the recorded
// painting and work them with mouse actions in pixels. Patterns are compared as pairs of mark and
// gap lengths.
class TemplatePageTest : public RealPageFixture<TemplatePropertyPage> {
 protected:
  // Elements are added in order, each a mark followed by its gap. {{2, 1}, {1, 0}} is two marks,
  // one gap and one mark, which the strip shows as "MMGM".
  static com::ComPtr<LineTemplate> NewTemplate(const Pattern& pattern) {
    auto lineTemplate = NewDisplayObject<LineTemplate>(display::LineTemplateClass::kClsid);
    for (const auto& [mark, gap] : pattern) lineTemplate->AddPatternElement(mark, gap);
    return lineTemplate;
  }
  static Pattern PatternOf(LineTemplate* lineTemplate) {
    Pattern pattern;
    LONG count = 0;
    lineTemplate->PatternElementCount(&count);
    for (LONG i = 0; i < count; ++i) {
      double mark = 0;
      double gap = 0;
      lineTemplate->PatternElement(i, &mark, &gap);
      pattern.emplace_back(mark, gap);
    }
    return pattern;
  }
  // The line must support LineProperties. The result is empty when the line has no template.
  static com::ComPtr<LineTemplate> TemplateOf(IUnknown* line) {
    com::ComPtr<LineProperties> properties;
    com::QueryTo(line, &properties);
    com::ComPtr<LineTemplate> lineTemplate;
    properties->Template(lineTemplate.ReleaseAndGetAddressOf());
    return lineTemplate;
  }

  // The strip's rectangle in the page's pixels, as the user sees it.
  win::RECT Strip() {
    // The window rectangle comes in screen coordinates. Both corners are converted to the page's
    // client coordinates, the ones that painting and mouse actions use.
    win::RECT strip = ui::GetWindowRect(ui::GetDlgItem(Dialog().hWnd(), ids::kStrip));
    win::POINT topLeft{strip.left, strip.top};
    win::POINT bottomRight{strip.right, strip.bottom};
    ui::ScreenToClient(Dialog().hWnd(), &topLeft);
    ui::ScreenToClient(Dialog().hWnd(), &bottomRight);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  }
  // The squares as painted, M for a mark and G for a gap, up to the grey handle.
  std::string Squares() {
    // Forces a paint now, so that the last recorded paint shows the present pattern and not an
    // earlier one.
    ui::InvalidateRect(Dialog().hWnd(), nullptr, false);
    ui::UpdateWindow(Dialog().hWnd());
    std::string squares;
    for (const win::DrawCall& call : ui::Records().paints.back().calls) {
      // Squares are recognised by their top edge, one pixel below the strip's. Other fills and
      // other drawing calls are passed over.
      if (call.name != "FillRect" || call.rect.top != Strip().top + 1) continue;
      // The handle's colour ends the reading, so an empty pattern, where the handle comes first,
      // gives "".
      if (call.brushColor == 0x646464) return squares;
      squares += call.brushColor == 0 ? 'M' : 'G';
    }
    // Reached only if no handle was painted. The added text makes any comparison with a list of
    // squares fail visibly.
    return squares + "(no handle)";
  }
  // A mouse action at the page's pixel `x` from the strip's left, halfway down the strip.
  void Press(int dx) {
    const win::RECT strip = Strip();
    // The toolkit's mouse actions take twips, hence the factors on both pixel coordinates.
    Dialog().UserMouseDown(ui::vbLeftButton, 0, (strip.left + dx) * win::TwipsPerPixelX(),
                           (strip.top + strip.bottom) / 2 * win::TwipsPerPixelY());
  }
  // The left button is reported as held even in moves made after Release, so whether a drag is
  // running is left to the page's own state.
  void Move(int dx) {
    const win::RECT strip = Strip();
    Dialog().UserMouseMove(ui::vbLeftButton, 0, (strip.left + dx) * win::TwipsPerPixelX(),
                           (strip.top + strip.bottom) / 2 * win::TwipsPerPixelY());
  }
  void Release(int dx) {
    const win::RECT strip = Strip();
    Dialog().UserMouseUp(ui::vbLeftButton, 0, (strip.left + dx) * win::TwipsPerPixelX(),
                         (strip.top + strip.bottom) / 2 * win::TwipsPerPixelY());
  }
};

TEST_F(TemplatePageTest, a_pattern_shows_as_squares_written_back_whole_at_the_first_activation) {
  struct Case {
    Pattern given;
    std::string squares;
    Pattern written;
  };
  // Fractions become whole squares with halves going up: 1.5 gives two marks and 2.5 gives three
  // gaps, so the template then holds {2, 3}. A mark of 0 lets a pattern begin with a gap.
  for (const Case& c : std::vector<Case>{{{{2, 1}, {1, 0}}, "MMGM", {{2, 1}, {1, 0}}},
                                         {{{0, 1}, {1, 0}}, "GM", {{0, 1}, {1, 0}}},
                                         {{{1.5, 2.5}}, "MMGGG", {{2, 3}}},
                                         {{}, "", {}}}) {
    auto lineTemplate = NewTemplate(c.given);
    Open(lineTemplate);
    EXPECT_EQ(Squares(), c.squares);
    EXPECT_EQ(PatternOf(lineTemplate.Get()), c.written) << c.squares;
  }
}

TEST_F(TemplatePageTest, clicks_toggle_squares_and_the_handle_drags_the_pattern_longer_or_shorter) {
  auto lineTemplate = NewTemplate({{2, 1}, {1, 0}});
  Open(lineTemplate);
  ASSERT_EQ(Squares(), "MMGM");

  // The pixel left of square 2 belongs to it.
  Press(20);
  Release(20);
  EXPECT_EQ(Squares(), "MMMM");
  EXPECT_TRUE(Dialog().IsModified());
  // With square 2 turned into a mark, the four marks run together and are written as one element
  // {4, 0}, not as the two elements given.
  EXPECT_EQ(PatternOf(lineTemplate.Get()), (Pattern{{4, 0}}));

  // Squares are ten pixels apart, so after four of them the handle is at 40. Moving it to 65 makes
  // room for six squares, and the two new ones are gaps.
  Press(40);
  Move(65);
  EXPECT_EQ(Squares(), "MMMMGG");
  EXPECT_EQ(PatternOf(lineTemplate.Get()), (Pattern{{4, 2}}));
  // The same drag can also shorten the pattern: 15 leaves one square, and the marks beyond it are
  // gone.
  Move(15);
  EXPECT_EQ(Squares(), "M");
  Release(15);
  Move(65);
  EXPECT_EQ(Squares(), "M");

  // Past the handle nothing happens.
  Press(35);
  Move(65);
  EXPECT_EQ(Squares(), "M");
  EXPECT_EQ(PatternOf(lineTemplate.Get()), (Pattern{{1, 0}}));
}

TEST_F(TemplatePageTest, clear_writes_the_empty_pattern_even_when_it_was_empty) {
  auto lineTemplate = NewTemplate({});
  Open(lineTemplate);
  // Changes the template without the page knowing, which still holds an empty pattern. Clear has
  // to write all the same, or this element would survive.
  lineTemplate->AddPatternElement(3, 0);
  Click(ids::kClearButton);
  EXPECT_EQ(PatternOf(lineTemplate.Get()), Pattern{});
  EXPECT_TRUE(Dialog().IsModified());
  EXPECT_EQ(Squares(), "");
}

TEST_F(TemplatePageTest, an_object_without_template_or_line_properties_leaves_the_template_held) {
  auto line = NewDisplayObject<LineProperties>(display::CartographicLineSymbolClass::kClsid);
  line->SetTemplate(NewTemplate({{2, 1}}).Get());
  Make();
  Give(line.Get());
  // A colour is neither a template nor a line, so the page keeps the template it took from the
  // line before.
  Give(RgbColorOf(0xFF).Get());
  Activate();
  EXPECT_EQ(Squares(), "MMG");
}

TEST_F(TemplatePageTest, apply_gives_a_line_without_template_a_new_one_and_refuses_a_fill) {
  auto lineTemplate = NewTemplate({{2, 1}});
  Open(lineTemplate);

  auto line = NewDisplayObject(display::CartographicLineSymbolClass::kClsid);
  EXPECT_EQ(Dialog().ApplyToObject(line.Get()), 1);
  const auto applied = TemplateOf(line.Get());
  ASSERT_TRUE(applied);
  // The line must get a template of its own; a shared one would let later edits on the page change
  // the line as well.
  EXPECT_FALSE(com::IsSameObject(applied.Get(), lineTemplate.Get()));
  EXPECT_EQ(PatternOf(applied.Get()), (Pattern{{2, 1}}));
  // IPersist gives the class of the object itself, which shows that a plain line template was
  // made.
  com::ComPtr<IPersist> persist;
  ASSERT_EQ(com::QueryTo(applied.Get(), &persist), S_OK);
  CLSID clsid{};
  persist->GetClassID(&clsid);
  EXPECT_EQ(clsid, display::LineTemplateClass::kClsid);

  auto fill = NewDisplayObject(display::SimpleFillSymbolClass::kClsid);
  EXPECT_EQ(Dialog().ApplyToObject(fill.Get()), 0);
}

TEST_F(TemplatePageTest, the_interval_edit_writes_the_template) {
  auto lineTemplate = NewTemplate({{1, 1}});
  lineTemplate->SetInterval(3);
  Open(lineTemplate);
  EXPECT_EQ(Edit(ids::kIntervalEdit).Text(), "3.0000");
  Retype(ids::kIntervalEdit, "7.5");
  double interval = 0;
  lineTemplate->Interval(&interval);
  // The typed interval is in the template without any Apply.
  EXPECT_EQ(interval, 7.5);
}

}  // namespace template_page_test
}  // namespace symbology::testing
