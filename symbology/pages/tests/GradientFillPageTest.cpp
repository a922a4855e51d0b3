// The Gradient Fill page: its percentage, intervals and style, and the ramp list over the style
// gallery's ramps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageTesting.h"
#include "com/FailureInjection.h"
#include "display/Fills.h"
#include "display/StyleGallery.h"
#include "symbology/pages/FillPageIds.h"
#include "symbology/pages/PageClasses.h"
#include "ui/ComboBox.h"
#include "ui/UpDown.h"
#include "ui/testing/ItemTexts.h"
#include "win/testing/ScopedRegistryRoot.h"
#include "win/testing/ScopedTempDir.h"

namespace symbology::testing {
namespace gradient_fill_page_test {

namespace ids = gradient_fill_ids;

// Drives the Gradient Fill page against a real fill symbol and a style gallery kept in a temporary
// folder. A test puts ramps into the gallery and values into the symbol first, then opens the
// page, edits through its controls and reads the symbol. The edits reach the symbol at once, and
// the ramp tests rest on object identity: they compare the ramp the symbol holds before and after
// an edit to see whether the page handed over a new object or kept the old one.
class GradientFillPageTest : public RealPageFixture<GradientFillPropertyPage> {
 protected:
  // The style folder is redirected before the gallery is created, and the file is added before it
  // is made the target. The symbol gets a ramp of its own, which the ramp tests later compare with
  // what the page writes.
  GradientFillPageTest() {
    display::SetDefaultStyleFolder(styles_.Path());
    gallery_ = NewDisplayObject<StyleGallery>(display::StyleGalleryObject::kClsid);
    com::ComPtr<StyleGalleryStorage> storage;
    com::QueryTo(gallery_.Get(), &storage);
    storage->AddFile(com::Bstr("Ramps.style"));
    storage->SetTargetFile(com::Bstr("Ramps.style"));
    fill_ = NewDisplayObject<GradientFillSymbol>(display::GradientFillSymbolClass::kClsid);
    ownRamp_ = NewDisplayObject<ColorRamp>(display::AlgorithmicColorRampClass::kClsid);
    fill_->SetRamp(ownRamp_.Get());
  }

  // Used before Open, so that the ramps are there when the page fills its list. The assertion is
  // fatal only inside this method: on failure it returns here and the calling test carries on.
  void AddGalleryRamp(const char* name, REFCLSID rampClass) {
    auto item = NewDisplayObject<StyleGalleryItem>(display::StyleGalleryItemClass::kClsid);
    item->SetItem(NewDisplayObject(rampClass).Get());
    item->SetName(com::Bstr(name));
    item->SetCategory(com::Bstr("Default"));
    ASSERT_EQ(gallery_->AddItem(item.Get()), S_OK);
  }
  // Returns the ramp the symbol holds at this moment, or null if it holds none, so calls before
  // and after an edit can yield different objects.
  com::ComPtr<ColorRamp> SymbolRamp() {
    com::ComPtr<ColorRamp> ramp;
    fill_->Ramp(ramp.ReleaseAndGetAddressOf());
    return ramp;
  }

  // Members are destroyed in reverse order, so the symbol, ramp and gallery are released before
  // the temporary folder and the registry root go away.
  win::testing::ScopedRegistryRoot registry_;
  win::testing::ScopedTempDir styles_;
  com::ComPtr<StyleGallery> gallery_;
  com::ComPtr<GradientFillSymbol> fill_;
  com::ComPtr<ColorRamp> ownRamp_;
};

// The symbol holds a fraction and the field shows a percentage: 0.35 appears as 35. Typing 150
// only warns; leaving the field is what clamps it to 100, which is stored as 1.
TEST_F(GradientFillPageTest, the_percentage_shows_whole_and_warns_above_100) {
  fill_->SetPercentage(0.35);
  Open(fill_);
  EXPECT_EQ(Edit(ids::kPercentageEdit).Text(), "35");
  EXPECT_TRUE(Warnings().empty());
  Retype(ids::kPercentageEdit, "150");
  ASSERT_FALSE(Warnings().empty());
  EXPECT_EQ(Warnings().back(), "Please enter a number between 0 and 100");
  Leave(ids::kPercentageEdit, ids::kAngleEdit);
  double percentage = 0;
  fill_->Percentage(&percentage);
  EXPECT_DOUBLE_EQ(percentage, 1);
  EXPECT_EQ(Edit(ids::kPercentageEdit).Text(), "100");
}

// The spin stops at 2, but typing gets past it. The symbol then holds 1 interval while its ramp is
// still sized to 2 colours, so the two counts differ on purpose.
TEST_F(GradientFillPageTest, one_interval_is_written_while_the_ramp_takes_two_colours) {
  fill_->SetIntervalCount(5);
  Open(fill_);
  EXPECT_EQ(Item<ui::UpDown>(ids::kIntervalsSpin).Lower(), 2);
  Retype(ids::kIntervalsEdit, "1");
  LONG intervals = 0;
  fill_->IntervalCount(&intervals);
  EXPECT_EQ(intervals, 1);
  LONG colors = 0;
  SymbolRamp()->Size(&colors);
  EXPECT_EQ(colors, 2);
}

// The row in the list is also the style value: row 2 writes style 2. The angle has to come back
// when a linear style is chosen again, so the test goes both ways.
TEST_F(GradientFillPageTest, circular_and_buffered_styles_disable_the_angle) {
  fill_->SetStyle(0);
  Open(fill_);
  auto& styles = Item<ui::ComboBox>(ids::kStyleList);
  EXPECT_EQ(ui::testing::ItemTexts(styles),
            (std::vector<std::string>{"Linear", "Rectangular", "Circular", "Buffered"}));
  EXPECT_EQ(styles.ListIndex(), 0);
  styles.UserSelect(2);
  EXPECT_FALSE(Enabled(ids::kAngleEdit));
  LONG style = -1;
  fill_->Style(&style);
  EXPECT_EQ(style, 2);
  styles.UserSelect(0);
  EXPECT_TRUE(Enabled(ids::kAngleEdit));
  fill_->Style(&style);
  EXPECT_EQ(style, 0);
}

// The symbol's own ramp takes row 0 and is selected, which shifts the gallery ramps by one: the
// first one added is row 1.
TEST_F(GradientFillPageTest, the_ramp_list_holds_the_own_ramp_then_the_gallerys) {
  AddGalleryRamp("Warm", display::AlgorithmicColorRampClass::kClsid);
  AddGalleryRamp("Cool", display::PresetColorRampClass::kClsid);
  Open(fill_);
  auto& ramps = Item<ui::ComboBox>(ids::kRampList);
  EXPECT_EQ(ui::testing::ItemTexts(ramps), (std::vector<std::string>{"", "Warm", "Cool"}));
  EXPECT_EQ(ramps.ListIndex(), 0);
}

TEST_F(GradientFillPageTest, the_symbol_gets_a_copy_of_the_ramp_chosen) {
  AddGalleryRamp("Warm", display::AlgorithmicColorRampClass::kClsid);
  Open(fill_);
  // Any edit makes the page write its ramp too, so changing the angle is enough to replace
  // ownRamp_ in the symbol with a copy.
  Retype(ids::kAngleEdit, "10");
  const com::ComPtr<ColorRamp> written = SymbolRamp();
  ASSERT_TRUE(written);
  EXPECT_FALSE(com::IsSameObject(written.Get(), ownRamp_.Get()));
  LONG before = 0;
  written->Size(&before);

  Item<ui::ComboBox>(ids::kRampList).UserSelect(1);
  const com::ComPtr<ColorRamp> next = SymbolRamp();
  EXPECT_FALSE(com::IsSameObject(next.Get(), written.Get()));
  LONG after = 0;
  written->Size(&after);
  // The ramp written earlier must not change when another one is chosen, because somebody may
  // still hold it. Its size stands in for its state here.
  EXPECT_EQ(after, before);
}

TEST_F(GradientFillPageTest, a_ramp_that_makes_no_colours_leaves_the_pages_ramp) {
  Open(fill_);
  // Takes whatever ramp the symbol holds after opening as the reference, so the comparison below
  // covers only the edit made while CreateRamp fails.
  ownRamp_ = SymbolRamp();
  com::testing::FailCall("ColorRamp.CreateRamp", E_FAIL, 1, -1);
  Retype(ids::kAngleEdit, "10");
  // Cleared before the checks, so that the injected failure affects nothing but the edit. The
  // angle of 10 must be written even though the ramp could not be.
  com::testing::ClearFailures();
  EXPECT_TRUE(com::IsSameObject(SymbolRamp().Get(), ownRamp_.Get()));
  double angle = 0;
  fill_->Angle(&angle);
  EXPECT_EQ(angle, 10);
}

}  // namespace gradient_fill_page_test
}  // namespace symbology::testing
