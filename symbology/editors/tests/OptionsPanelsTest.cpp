// The selector's option panels over several symbols: mixed values shown empty with the sample's
// neutral values, typed and spun values written into every symbol, the text panel's style
// buttons and kept sizes.
#include <gtest/gtest.h>

#include "SelectorTestStyles.h"
#include "TestModuleApp.h"
#include "com/ClassRegistry.h"
#include "com/OleFont.h"
#include "geometry/GeometryInterfaces.h"
#include "modulestartup/ModuleApp.h"
#include "morrow/GroupBox.h"
#include "symbology/editors/OptionsPanels.h"
#include "symbology/editors/TextOptionsPanel.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Dialog.h"
#include "ui/ModuleState.h"
#include "ui/TextBox.h"
#include "ui/UpDown.h"
#include "ui/WindowServices.h"
#include "ui/testing/ScopedToolkit.h"
#include "win/testing/ScopedRegistryRoot.h"
#include "win/testing/ScopedServices.h"

namespace symbology {
namespace {

namespace st = symbology::testing;

// Clones through IClone, so the result is a separate object and a value written to it is not a
// write to the original. The symbol must implement IClone, as the queried pointer is used without
// a check.
com::ComPtr<IUnknown> PanelTestCopy(IUnknown* symbol) {
  com::ComPtr<IClone> original;
  com::ComPtr<IClone> copy;
  com::QueryTo(symbol, &original);
  original->Clone(copy.ReleaseAndGetAddressOf());
  return copy.As<IUnknown>();
}

// Reads one property from each symbol through a pointer to its getter, which also fixes both
// template arguments: &ILineSymbol::Width makes I ILineSymbol and T double. Results keep the order
// of the symbols, so a test can compare them with a list such as {2.0, 3.0}.
template <class I, class T>
std::vector<T> PanelTestValues(const SelectorSymbols& symbols, HRESULT (I::*get)(T*)) {
  std::vector<T> values;
  for (const auto& symbol : symbols) {
    // Starts at zero, so a getter that fails without writing leaves a defined value to compare.
    T value{};
    com::ComPtr<I> as;
    com::QueryTo(symbol.Get(), &as);
    (as.Get()->*get)(&value);
    values.push_back(value);
  }
  return values;
}

// Hosts one option panel at a time in a real dialog. The members are built in declaration order
// and torn down in reverse, and several of them depend on an earlier one, so their order must be
// kept.
class OptionsPanelFixture : public ::testing::Test {
 protected:
  // The destructor body runs before any member goes, so the panel's window is destroyed while the
  // host dialog, toolkit and module state still exist.
  ~OptionsPanelFixture() override {
    if (panel_) panel_->Destroy();
  }

  // Shows `panel` over the symbols with a sample, as the selector does for several symbols.
  template <class Panel>
  Panel& Open(std::initializer_list<com::ComPtr<IUnknown>> symbols) {
    // Appends without clearing, so a test that opens a second panel has to empty symbols_ first.
    for (const auto& symbol : symbols) symbols_.push_back(symbol);
    // The sample begins with the first symbol's values. Any neutral value a test later finds in it
    // was therefore put there by the panel.
    sample_ = PanelTestCopy(symbols_[0].Get());
    auto made = std::make_unique<Panel>(symbols_);
    // Keeps the concrete type for the caller, since panel_ holds only the base class and queries
    // such as WidthMixed belong to the derived panels. The reference stays good until panel_ is
    // replaced.
    Panel& panel = *made;
    panel_ = std::move(made);
    host_.Show();
    panel.CreateChild(host_.hWnd(), win::RECT{0, 0, 200, 150});
    // The window is created before the symbols are handed over. The callback counts into
    // sinkCalls_, by which tests tell whether the panel reported a change.
    panel.SetSymbols([this] { ++sinkCalls_; }, sample_.Get());
    return panel;
  }
  ui::TextBox& Edit(int id) const { return panel_->ItemAs<ui::TextBox>(id); }
  // Focus comes first, as it would for a person typing. A failed ASSERT here leaves only this
  // helper, so the calling test carries on to its next line.
  void Type(int id, const std::string& text) const {
    ASSERT_TRUE(Edit(id).UserFocus());
    ASSERT_TRUE(Edit(id).UserType(text));
  }

  // The comma expression runs the module preparation for its effect and stores true. As the first
  // member it runs before the others, among them moduleState_, which asks TheModuleApp() for its
  // state.
  bool prepared_ = (st::PrepareEditorsTestModule(), true);
  win::testing::ScopedServices services_;
  win::testing::ScopedRegistryRoot registry_;
  ui::testing::ScopedToolkit toolkit_;
  // Must precede host_, whose initializer reads the resources of the current module state.
  ui::ModuleStateScope moduleState_{TheModuleApp().State()};
  ui::Dialog host_{ui::CurrentModuleState().resources, 2074, "OptionsPanelHost"};
  SelectorSymbols symbols_;
  com::ComPtr<IUnknown> sample_;
  std::unique_ptr<CSymbolOptionsPanel> panel_;
  int sinkCalls_ = 0;
};

TEST_F(OptionsPanelFixture, differing_line_widths_show_empty_and_a_typed_width_reaches_both) {
  auto& panel =
      Open<CLineOptionsPanel>({st::SelectorTestLine(0xFF, 2), st::SelectorTestLine(0xFF, 3)});
  EXPECT_TRUE(panel.WidthMixed());
  EXPECT_EQ(Edit(2796).Text(), "");
  // The sample was cloned from the line of width 2, so 1.0 is the panel's neutral width and
  // belongs to neither symbol.
  EXPECT_EQ(PanelTestValues(SelectorSymbols{sample_}, &ILineSymbol::Width),
            std::vector<double>{1.0});

  Type(2796, "4");
  EXPECT_EQ(PanelTestValues(symbols_, &ILineSymbol::Width), (std::vector<double>{4.0, 4.0}));
  // The typed width reaches the sample as well as the symbols, so the preview follows the edit.
  EXPECT_EQ(PanelTestValues(SelectorSymbols{sample_}, &ILineSymbol::Width),
            std::vector<double>{4.0});
  EXPECT_FALSE(panel.WidthMixed());
  EXPECT_GT(sinkCalls_, 0);
}

// Guards the spin step that wrote a negative width into every symbol.
TEST_F(OptionsPanelFixture, a_spin_step_down_stops_at_zero_for_line_width_and_marker_size) {
  // From 0 a step of -1 would give -1, yet both widths stay 0. The step up to 1 then shows that
  // the spinner still works after being stopped.
  Open<CLineOptionsPanel>({st::SelectorTestLine(0xFF, 0), st::SelectorTestLine(0xFF, 0)});
  ASSERT_TRUE(panel_->ItemAs<ui::UpDown>(2797).UserSpin(-1));
  EXPECT_EQ(PanelTestValues(symbols_, &ILineSymbol::Width), (std::vector<double>{0.0, 0.0}));
  ASSERT_TRUE(panel_->ItemAs<ui::UpDown>(2797).UserSpin(1));
  EXPECT_EQ(PanelTestValues(symbols_, &ILineSymbol::Width), (std::vector<double>{1.0, 1.0}));
  panel_->Destroy();

  // Without this the marker panel would be given the two lines as well, because Open appends. The
  // old window is destroyed beforehand, as Open replaces the object in panel_.
  symbols_.clear();
  Open<CMarkerOptionsPanel>({st::SelectorTestMarker(0, 0), st::SelectorTestMarker(0, 0)});
  ASSERT_TRUE(panel_->ItemAs<ui::UpDown>(2659).UserSpin(-1));
  EXPECT_EQ(PanelTestValues(symbols_, &MarkerSymbol::Size), (std::vector<double>{0.0, 0.0}));
  // Angles are not bounded by the step.
  ASSERT_TRUE(panel_->ItemAs<ui::UpDown>(2795).UserSpin(-1));
  EXPECT_EQ(PanelTestValues(symbols_, &MarkerSymbol::Angle), (std::vector<double>{-1.0, -1.0}));
}

// Sizes agree at 8 while angles differ at 10 and 20, so one panel shows a shared and a mixed value
// side by side.
TEST_F(OptionsPanelFixture, differing_marker_angles_give_the_sample_angle_zero_and_sizes_are_free) {
  auto& panel =
      Open<CMarkerOptionsPanel>({st::SelectorTestMarker(8, 10), st::SelectorTestMarker(8, 20)});
  EXPECT_TRUE(panel.AngleMixed());
  EXPECT_EQ(Edit(2794).Text(), "");
  EXPECT_EQ(PanelTestValues(SelectorSymbols{sample_}, &MarkerSymbol::Angle),
            std::vector<double>{0.0});
  EXPECT_EQ(Edit(2658).Text(), "8.0000");

  // The box still holds "8.0000", so it is emptied before the new size is typed.
  Edit(2658).SetText("");
  Type(2658, "300");
  EXPECT_EQ(PanelTestValues(symbols_, &MarkerSymbol::Size), (std::vector<double>{300.0, 300.0}));
  // Writing the size leaves the angles at 10 and 20; the sample's neutral angle of 0 does not
  // travel along with it.
  EXPECT_EQ(PanelTestValues(symbols_, &MarkerSymbol::Angle), (std::vector<double>{10.0, 20.0}));
}

// Guards the empty edit of a mixed value that wrote the sample's neutral value into every
// symbol when the person only passed through it.
TEST_F(OptionsPanelFixture, passing_through_mixed_edits_changes_no_symbol) {
  auto& lines =
      Open<CLineOptionsPanel>({st::SelectorTestLine(0xFF, 2), st::SelectorTestLine(0xFF, 3)});
  ASSERT_TRUE(Edit(2796).UserFocus());
  // Moving the focus to the spinner is what makes the edit lose it, with nothing typed in between.
  ASSERT_TRUE(panel_->ItemAs<ui::UpDown>(2797).UserFocus());
  EXPECT_EQ(PanelTestValues(symbols_, &ILineSymbol::Width), (std::vector<double>{2.0, 3.0}));
  EXPECT_TRUE(lines.WidthMixed());
  panel_->Destroy();

  symbols_.clear();
  auto& markers =
      Open<CMarkerOptionsPanel>({st::SelectorTestMarker(8, 10), st::SelectorTestMarker(8, 20)});
  ASSERT_TRUE(Edit(2794).UserFocus());
  ASSERT_TRUE(Edit(2658).UserFocus());
  EXPECT_EQ(PanelTestValues(symbols_, &MarkerSymbol::Angle), (std::vector<double>{10.0, 20.0}));
  EXPECT_TRUE(markers.AngleMixed());
  EXPECT_EQ(Edit(2794).Text(), "");
  // The count is not reset between the two panels, so zero covers both, including the opening of
  // each.
  EXPECT_EQ(sinkCalls_, 0);
}

// The symbols given to the panel are fills, so the width has to be written through each fill's
// outline line. Widths 1 and 2 make it mixed at first.
TEST_F(OptionsPanelFixture, a_fill_outline_width_typed_reaches_every_outline) {
  com::ComPtr<FillSymbol> first;
  com::ComPtr<FillSymbol> second;
  com::CreateObject(com::GuidLiteral("{7914E603-C892-11D0-8BB6-080009EE4E41}"), &first);
  com::CreateObject(com::GuidLiteral("{7914E603-C892-11D0-8BB6-080009EE4E41}"), &second);
  first->SetOutline(st::SelectorTestLine(0xFF, 1).Get());
  second->SetOutline(st::SelectorTestLine(0xFF, 2).Get());
  auto& panel = Open<CFillOptionsPanel>({first, second});
  EXPECT_TRUE(panel.OutlineWidthMixed());
  Type(2796, "5");
  for (const auto& fill : {first, second}) {
    // The outline is fetched again from the fill, so the check proves that the fill itself holds
    // the new width, whether or not Outline hands out a copy.
    com::ComPtr<ILineSymbol> outline;
    fill->Outline(outline.ReleaseAndGetAddressOf());
    double width = 0;
    outline->Width(&width);
    EXPECT_EQ(width, 5.0);
  }
}

class TextOptionsPanelFixture : public OptionsPanelFixture {
 protected:
  // PanelTestValues cannot serve here, since the flag sits on the symbol's font and not on the
  // symbol. BOOL is turned into bool so that any nonzero value compares equal to true.
  static std::vector<bool> Styles(const SelectorSymbols& symbols, HRESULT (IFont::*get)(BOOL*)) {
    std::vector<bool> values;
    for (const auto& symbol : symbols) {
      com::ComPtr<ITextSymbol> text;
      com::QueryTo(symbol.Get(), &text);
      com::ComPtr<IFontDisp> font;
      text->Font(font.ReleaseAndGetAddressOf());
      BOOL value = 0;
      (font.As<IFont>().Get()->*get)(&value);
      values.push_back(value != 0);
    }
    return values;
  }
  // Only the first text takes the arguments; the second stays as SelectorTestText makes it, at
  // size 12. A first size of 8 thus gives mixed sizes, while 12 gives a shared one.
  CTextOptionsPanel& OpenTwo(bool firstBold, bool firstUnderline, double firstSize) {
    auto first = st::SelectorTestText("Main St", "Arial", firstSize);
    auto second = st::SelectorTestText("Elm Rd", "Arial", 12);
    com::ComPtr<IFontDisp> font;
    first->Font(font.ReleaseAndGetAddressOf());
    font.As<IFont>()->put_Bold(firstBold);
    font.As<IFont>()->put_Underline(firstUnderline);
    // The font is set back after the change, so the symbol gets the styles even if Font handed out
    // a copy.
    first->SetFont(font.Get());
    return Open<CTextOptionsPanel>({first, second});
  }
};

// One click settles a mixed style for both texts, but in opposite directions: bold becomes set
// everywhere and underline becomes cleared everywhere.
TEST_F(TextOptionsPanelFixture, bold_clicked_while_mixed_sets_it_and_underline_clears_it) {
  auto& panel = OpenTwo(true, true, 12);
  EXPECT_TRUE(panel.StyleMixed(0));
  EXPECT_TRUE(panel.StyleMixed(2));
  // Value 2 is the check box's third, grayed state, neither cleared nor checked.
  EXPECT_EQ(panel_->ItemAs<ui::CheckBox>(2663).Value(), 2);

  ASSERT_TRUE(panel_->ItemAs<ui::CheckBox>(2663).UserClick());
  EXPECT_EQ(Styles(symbols_, &IFont::get_Bold), (std::vector<bool>{true, true}));
  EXPECT_FALSE(panel.StyleMixed(0));
  ASSERT_TRUE(panel_->ItemAs<ui::CheckBox>(2665).UserClick());
  EXPECT_EQ(Styles(symbols_, &IFont::get_Underline), (std::vector<bool>{false, false}));
  // The texts stay each symbol's own.
  com::ComPtr<ITextSymbol> second;
  // The second text is the telling one: the sample was cloned from the first, so copying the whole
  // sample into the symbols would turn "Elm Rd" into "Main St".
  com::QueryTo(symbols_[1].Get(), &second);
  com::Bstr text;
  second->Text(&text);
  EXPECT_EQ(text, "Elm Rd");
}

TEST_F(TextOptionsPanelFixture, emptying_the_size_box_gives_every_symbol_its_size_back) {
  auto& panel = OpenTwo(false, false, 8);
  EXPECT_TRUE(panel.SizeMixed());
  auto& sizes = panel_->ItemAs<ui::ComboBox>(2662);
  EXPECT_EQ(sizes.ListIndex(), -1);
  // The entry is looked up by its text, so the test does not depend on its place in the list. If
  // it is absent, -1 stays and the ASSERT below stops the test.
  int32_t twenty = -1;
  for (int32_t i = 0; i < sizes.ListCount(); ++i)
    if (sizes.List(i) == "20") twenty = i;
  ASSERT_NE(twenty, -1);
  ASSERT_TRUE(sizes.UserSelect(twenty));
  EXPECT_EQ(PanelTestValues(symbols_, &ITextSymbol::Size), (std::vector<double>{20.0, 20.0}));

  sizes.SetText("");
  // Setting the text does not move the focus, so the notification is sent by hand, with the
  // control id in the low word and the code in the high word. Both symbols are at 20 by now, so 8
  // and 12 can only come from sizes the panel kept.
  ui::SendMessage(panel_->hWnd(), win::WM_COMMAND, win::MAKEWPARAM(2662, win::CBN_KILLFOCUS), 0);
  EXPECT_EQ(PanelTestValues(symbols_, &ITextSymbol::Size), (std::vector<double>{8.0, 12.0}));
  EXPECT_TRUE(panel.SizeMixed());
}

TEST_F(TextOptionsPanelFixture, the_panel_prepares_its_tips_group_and_size_helper) {
  OpenTwo(false, false, 12);
  EXPECT_FALSE(morrow::GroupBoxClipRecords().empty());
  EXPECT_EQ(morrow::GroupBoxClipRecords().back(), panel_->Item(2891)->hWnd());
  ASSERT_FALSE(tavik::EditStrRecords().empty());
  EXPECT_TRUE(tavik::EditStrRecords().back().alive);
  panel_->Destroy();
  // The record outlives the helper it describes, so its alive flag can still be read after Destroy
  // has ended the helper.
  EXPECT_FALSE(tavik::EditStrRecords().back().alive);
}

}  // namespace
}  // namespace symbology
