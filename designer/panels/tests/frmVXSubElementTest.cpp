/*
 * Drives the sub symbol effect window through its whole life: opening, editing, previewing,
 * placing itself on the screen and unloading. The fixture opens it for the sub symbol "S1" of an
 * owner, the element type by default, and its helpers enter rows, type or choose values and read
 * the stored effect back. Later tests write a placement and a window state to the settings before
 * opening and compare what is there after the unload. The caller's recorded calls show when it is
 * told to save and display, and a hook on it lets a test observe or fail those calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "EffectWindowTest.h"
#include "com/Bstr.h"
#include "com/ClassRegistry.h"
#include "com/QueryMember.h"
#include "com/Variant.h"
#include "grid/ControlManager.h"
#include "grid/GraphicParameterCode.h"
#include "panels/InfoSubElement.h"
#include "panels/frmVXSubElement.h"
#include "schematic/ByName.h"
#include "schematic/Classes.h"
#include "schematic/CommandLog.h"
#include "schematic/DiagramInterfaces.h"
#include "schematic/PropertyInterfaces.h"
#include "testing/FakeVxo.h"
#include "ui/Constants.h"

namespace designer {
namespace {

using Code = GraphicParameterCode;

class frmVXSubElementTest : public testing::EffectWindowTest {
 protected:
  // Owner, caller, kind and symbol name are all set before Show, because opening already fills the
  // grid and draws the preview from them. The kind in forW has to suit the owner: the tests pass 0
  // with an element type and 1 with a property filter.
  frmVXSubElement& Opened(const com::ComPtr<IUnknown>& owner, int16_t forW = 0) {
    auto& window = ui::App().DefaultInstance<frmVXSubElement>();
    window.SetObjet(owner);
    window.SetCurInfo(caller.get());
    window.SetForW(forW);
    window.SetSymbName("S1");
    window.Show();
    return window;
  }
  frmVXSubElement& Opened() { return Opened(com::ComPtr<IUnknown>(valves)); }
  // Reads and writes the effects of the element type directly, without the window. Effects saved
  // for another owner, such as a filter, are not seen through it.
  com::ComPtr<ISubSymbolEffectOwner> Owner() {
    return com::QueryMember<ISubSymbolEffectOwner>(valves.Get());
  }
  void SetSub(Code code, const com::Variant& value) {
    ASSERT_EQ(S_OK, Owner()->SetSubSymbolEffect(com::Bstr("S1"), CodeNumber(code), value));
  }
  // The sub symbol's effect as "<type> <text>", or "(unset)".
  std::string Sub(Code code) {
    VARIANT_BOOL isSet = VARIANT_FALSE;
    EXPECT_EQ(S_OK, Owner()->IsSubSymbolEffectSet(com::Bstr("S1"), CodeNumber(code), &isSet));
    // An effect that is not set is never read, so a failure of the read cannot be mistaken for the
    // unset state.
    if (isSet != VARIANT_TRUE) return "(unset)";
    com::Variant value;
    EXPECT_EQ(S_OK, Owner()->GetSubSymbolEffect(com::Bstr("S1"), CodeNumber(code), &value));
    return std::to_string(value.vt) + " " + com::ToText(value);
  }
  static std::string Cell(frmVXSubElement& window, const std::string& label) {
    const int32_t row = window.CtrlManager()->GetRow(label);
    return row < 0 ? std::string("(no row)") : window.m_Grid.TextMatrix(row, 1);
  }
  static void Enter(frmVXSubElement& window, const std::string& label) {
    const int32_t row = window.CtrlManager()->GetRow(label);
    ASSERT_GE(row, 0) << label;
    // Starts from a different row, 2 if the target is 1 and 1 otherwise, so that the second click
    // really changes the cell.
    ASSERT_TRUE(window.m_Grid.UserClickCell(row == 1 ? 2 : 1, 1));
    ASSERT_TRUE(window.m_Grid.UserClickCell(row, 1));
  }
  static void Type(frmVXSubElement& window, const std::string& label, const std::string& text) {
    ASSERT_NO_FATAL_FAILURE(Enter(window, label));
    ASSERT_TRUE(window.m_TextBox.Visible()) << label;
    window.m_TextBox.SetText(text);
    ASSERT_TRUE(window.m_TextBox.UserPressKey(ui::vbKeyReturn));
    ASSERT_TRUE(window.m_Grid.UserFocus());
  }
  // Picks `entry` in the row's list, or types it there when the list does not hold it.
  static void Choose(frmVXSubElement& window, const std::string& label, const std::string& entry) {
    ASSERT_NO_FATAL_FAILURE(Enter(window, label));
    ASSERT_TRUE(window.m_combo.Visible()) << label;
    const Texts entries = Entries(window.m_combo);
    const auto found = std::find(entries.begin(), entries.end(), entry);
    if (found != entries.end()) {
      ASSERT_TRUE(window.m_combo.UserSelect(static_cast<int32_t>(found - entries.begin())));
      return;
    }
    // A text outside the list goes in by keyboard and is confirmed with Return, which lets a test
    // offer the window a value it has to refuse.
    window.m_combo.SetText(entry);
    ASSERT_TRUE(window.m_combo.UserPressKey(ui::vbKeyReturn));
  }
  static void SelectTab(frmVXSubElement& window, const std::string& key) {
    ASSERT_TRUE(window.m_tabstrip.UserClickTab(window.m_tabstrip.TabList().Item(key)));
  }
  std::string Shown(frmVXSubElement& window) {
    com::Bstr shown;
    // The preview reports what it draws as a text, for example "ElementType Valves", or an empty
    // one when it draws nothing.
    EXPECT_EQ(S_OK, window.Preview()->Shown(&shown));
    return shown.str();
  }
};

TEST_F(frmVXSubElementTest, opens_on_effects_beside_others) {
  frmVXSubElement& window = Opened();
  EXPECT_EQ(window.Caption(), "Sub Symbol Effect");
  EXPECT_EQ(window.m_Grid.HelpContextID(), frmVXSubElement::kHelpContextId);
  EXPECT_EQ(TabKeys(window.m_tabstrip), (Texts{"Effects", "Others"}));
  EXPECT_EQ(RowLabels(window.m_Grid),
            (Texts{"Line Effects", "Line Color", "Line Style", "Line Width", "Fill Effects",
                   "Fill Color", "Fill Style", "Hatch Style", "Text Effects", "Text Alignment",
                   "Text Angle", "Text Color", "Text Font", "Text Size"}));
  ASSERT_NO_FATAL_FAILURE(SelectTab(window, "Others"));
  EXPECT_EQ(RowLabels(window.m_Grid),
            (Texts{"Symbol Geometry", "Scaling", "XScaling", "YScaling", "Symmetry", "Rotation",
                   "Visualization", "Visibility"}));

  window.CtrlManager()->SetVxVxo(std::make_shared<testing::FakeVxo>());
  window.Panel()->InitTab("All");
  EXPECT_EQ(TabKeys(window.m_tabstrip), (Texts{"Effects", "Others", "All"}));
  Texts all = RowLabels(window.m_Grid);
  // Eleven effects from the first tab and six from the second make 17. The five group headings are
  // left out, which the count of 0 for "Line Effects" confirms.
  EXPECT_EQ(all.size(), 17u);
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
  EXPECT_EQ(std::count(all.begin(), all.end(), "Visibility"), 1);
  EXPECT_EQ(std::count(all.begin(), all.end(), "Line Effects"), 0);
}

TEST_F(frmVXSubElementTest, shows_values_labels_symmetry_and_font_names) {
  LONG courier = 0;
  {
    com::ComPtr<IVxFontList> fonts;
    ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxFontList, &fonts));
    ASSERT_EQ(S_OK, fonts->AddFont(com::Bstr("Arial"), &courier));
    // Both calls write to the same variable, so it ends up with the index of the second font. The
    // list object is released at the end of this block, and the window is still expected to find
    // the name by that index.
    ASSERT_EQ(S_OK, fonts->AddFont(com::Bstr("Courier"), &courier));
  }
  SetSub(Code::LineWidth, "2");
  SetSub(Code::FillStyle, int32_t{3});
  SetSub(Code::HatchStyle, int32_t{9});
  // The font index is stored as a 16 bit integer, the same type the window itself uses when it
  // saves a font.
  SetSub(Code::TextFont, static_cast<int16_t>(courier));
  SetSub(Code::Symmetry, int32_t{2040});
  frmVXSubElement& window = Opened();
  EXPECT_EQ(Cell(window, "Line Width"), "2");
  EXPECT_EQ(Cell(window, "Fill Style"), "Hatch");
  // The stored 9 has no label in the hatch list, so the cell stays empty, just like that of the
  // line colour, which was never set.
  EXPECT_EQ(Cell(window, "Hatch Style"), "");
  EXPECT_EQ(Cell(window, "Text Font"), "Courier");
  EXPECT_EQ(Cell(window, "Line Color"), "");
  ASSERT_NO_FATAL_FAILURE(SelectTab(window, "Others"));
  EXPECT_EQ(Cell(window, "Symmetry"), "Symmetry Vertical");
}

TEST_F(frmVXSubElementTest, saves_each_kind_of_row) {
  // These three effects are set beforehand so that clearing them later has something to remove.
  SetSub(Code::TextSize, "12");
  SetSub(Code::Symmetry, int32_t{2039});
  SetSub(Code::Visibility, int32_t{1});
  frmVXSubElement& window = Opened();

  ASSERT_NO_FATAL_FAILURE(Type(window, "Line Width", "4"));
  EXPECT_EQ(Sub(Code::LineWidth), "8 4");
  ASSERT_NO_FATAL_FAILURE(Type(window, "Text Size", ""));
  EXPECT_EQ(Sub(Code::TextSize), "(unset)");
  EXPECT_EQ(Cell(window, "Text Size"), "");
  ASSERT_NO_FATAL_FAILURE(Choose(window, "Fill Style", "Hatch"));
  // "Hatch" is saved as the long 3, the same number that the window shows as "Hatch" when it reads
  // it.
  EXPECT_EQ(Sub(Code::FillStyle), "3 3");
  EXPECT_EQ(Cell(window, "Fill Style"), "Hatch");

  ASSERT_NO_FATAL_FAILURE(SelectTab(window, "Others"));
  ASSERT_NO_FATAL_FAILURE(Choose(window, "Symmetry", "No Symmetry"));
  // Choosing "No Symmetry" removes the effect instead of storing a number, yet the cell keeps the
  // label. Visibility below differs: its empty entry removes the effect and leaves the cell empty.
  EXPECT_EQ(Sub(Code::Symmetry), "(unset)");
  EXPECT_EQ(Cell(window, "Symmetry"), "No Symmetry");
  ASSERT_NO_FATAL_FAILURE(Enter(window, "Visibility"));
  EXPECT_EQ(Entries(window.m_combo), (Texts{"Visible", "Invisible", ""}));
  ASSERT_NO_FATAL_FAILURE(Choose(window, "Visibility", ""));
  EXPECT_EQ(Sub(Code::Visibility), "(unset)");
  EXPECT_EQ(Cell(window, "Visibility"), "");
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(frmVXSubElementTest, an_empty_text_on_an_unset_effect_changes_nothing) {
  frmVXSubElement& window = Opened();
  com::testing::FailCall("IVxElementType.RemoveSubSymbolEffect", E_FAIL, 1, -1, "removed");
  const int32_t row = window.CtrlManager()->GetRow("Text Angle");
  // The cell gets a marker text by hand. If Save rewrote the cell the marker would vanish, and if
  // it tried to remove the effect the call set up to fail would raise a box.
  window.m_Grid.SetTextMatrix(row, 1, "shown");
  window.m_Grid.SetRowSel(row);
  window.m_TextBox.SetText("");
  window.Panel()->Save();
  EXPECT_EQ(Cell(window, "Text Angle"), "shown");
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(frmVXSubElementTest, a_font_is_stored_as_its_index_and_shown_by_name_again) {
  frmVXSubElement& window = Opened();
  ASSERT_NO_FATAL_FAILURE(Enter(window, "Text Font"));
  const Texts fonts = Entries(window.m_combo);
  ASSERT_GE(fonts.size(), 2u);
  // The last entry is the empty one that clears the effect, so at least two entries are needed for
  // a real font to be at the front.
  ASSERT_EQ(fonts.back(), "");
  ASSERT_NO_FATAL_FAILURE(Choose(window, "Text Font", fonts.front()));
  // Type 2 is a 16 bit integer (VT_I2) and 1 is the index of the first font in the list.
  EXPECT_EQ(Sub(Code::TextFont), "2 1");
  // Display reads the effect again, so the name in the cell now comes from the stored index and
  // not from the choice just made.
  window.Panel()->Display();
  EXPECT_EQ(Cell(window, "Text Font"), fonts.front());
}

// A typed text that is no label of the row's list would be stored as 0.
TEST_F(frmVXSubElementTest, a_typed_text_that_is_no_label_of_the_row_is_refused) {
  SetSub(Code::Visibility, int32_t{1});
  frmVXSubElement& window = Opened();
  ASSERT_NO_FATAL_FAILURE(SelectTab(window, "Others"));
  // "Visibl" is only the beginning of a label, and a partial match must not count. The helper
  // types it because the list does not hold it.
  ASSERT_NO_FATAL_FAILURE(Choose(window, "Visibility", "Visibl"));
  EXPECT_EQ(BoxTexts(), Texts{"Unable to update (InfoSubElement.Save): Invalid value: 'Visibl'"});
  EXPECT_EQ(Sub(Code::Visibility), "3 1");
  // After the refusal the cell shows the label of the value still stored, not the rejected text.
  EXPECT_EQ(Cell(window, "Visibility"), "Visible");
}

TEST_F(frmVXSubElementTest, previews_its_owner_by_kind_and_redraws_the_open_diagrams) {
  com::ComPtr<IVxDiagramType> north;
  ASSERT_EQ(S_OK, edit->CreateDiagramType("North", nullptr, north.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, edit->CreateDiagram("N1", north.Get()));
  com::ComPtr<IVxDiagram> diagram;
  // A diagram has to be open, or there would be no redraw to record in the cases below.
  ASSERT_EQ(S_OK, edit->OpenDiagram("N1", diagram.ReleaseAndGetAddressOf()));

  com::ComPtr<IVxElementType> pipes;
  ASSERT_EQ(S_OK, edit->CreateElementType("Pipes", kVxNode, nullptr, VARIANT_FALSE,
                                          pipes.ReleaseAndGetAddressOf()));
  com::ComPtr<IVxProperty> bounded;
  ASSERT_EQ(S_OK, pipes->CreateProperty("Diameter", kVxBoundedProperty, 2, 0,
                                        bounded.ReleaseAndGetAddressOf()));
  com::ComPtr<IVxBoundedFilter> range;
  ASSERT_EQ(S_OK, bounded.As<IVxBoundedProperty>()->CreateBoundedFilter(
                      1, "Small", com::Variant(10.0), com::Variant(20.0),
                      range.ReleaseAndGetAddressOf()));
  com::ComPtr<IVxProperty> discrete;
  ASSERT_EQ(S_OK, pipes->CreateProperty("Material", kVxDiscreteProperty, 3, 0,
                                        discrete.ReleaseAndGetAddressOf()));
  com::ComPtr<IVxDiscreteFilter> steel;
  ASSERT_EQ(S_OK, discrete.As<IVxDiscreteProperty>()->CreateDiscreteFilter(
                      1, "Steel", com::Variant("ST"), steel.ReleaseAndGetAddressOf()));

  // A bounded filter is previewed with its lower limit, so the range 10 to 20 gives "Diameter=10",
  // and a discrete one with its value "ST" rather than its name "Steel". With 2 the preview stays
  // empty, but effects are still saved and the diagram redrawn.
  const struct {
    com::ComPtr<IUnknown> owner;
    int16_t forW;
    const char* shown;
  } cases[] = {
      {com::ComPtr<IUnknown>(valves), 0, "ElementType Valves"},
      {com::ComPtr<IUnknown>(range), 1, "Property Pipes.Diameter=10"},
      {com::ComPtr<IUnknown>(steel), 1, "Property Pipes.Material=ST"},
      {com::ComPtr<IUnknown>(valves), 2, ""},
  };
  // The element type is the owner in the first case and again in the fourth, which therefore store
  // the widths 1 and 4.
  int width = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    schematic::ClearRecordedCalls();
    frmVXSubElement& window = Opened(c.owner, c.forW);
    EXPECT_EQ(Shown(window), c.shown);
    // Opening alone redraws the diagram once, and the save below adds exactly one more.
    EXPECT_EQ(schematic::RecordedCalls(), Texts{"IVxDiagram.Redraw 1"});
    // A new width each time, so that the text differs from the cell and is stored.
    ASSERT_NO_FATAL_FAILURE(Type(window, "Line Width", std::to_string(++width)));
    EXPECT_EQ(schematic::RecordedCalls(), (Texts{"IVxDiagram.Redraw 1", "IVxDiagram.Redraw 1"}));
    window.Unload();
  }
}

TEST_F(frmVXSubElementTest, first_opening_keeps_the_design_size_centred_on_the_screen) {
  frmVXSubElement& window = Opened();
  EXPECT_EQ(window.Width(), 6390);
  EXPECT_EQ(window.Height(), 6960);
  // (15360 - 6270) \ 2 and (11520 - 6495) \ 3, by the inner size.
  EXPECT_EQ(window.Left(), 4545);
  // Dividing the free height of 5025 by three rather than two puts the window above the middle of
  // the screen.
  EXPECT_EQ(window.Top(), 1675);
  EXPECT_EQ(window.m_framePreview.Left(), 120);
  EXPECT_EQ(window.m_framePreview.Top(), 3240);
  EXPECT_EQ(window.m_btnOK.Left(), 5175);
  EXPECT_EQ(window.m_btnOK.Top(), 6000);
  EXPECT_EQ(window.m_Grid.ColWidth(0), 2388);
  // The two columns share 5970 as 40 and 60 percent.
  EXPECT_EQ(window.m_Grid.ColWidth(1), 3582);
}

TEST_F(frmVXSubElementTest, a_stored_placement_of_four_numbers_places_it_and_others_centre_it) {
  // The four numbers are left, top, width and height. A width of 30000 is cut to the screen's
  // 15360, and a text with three parts or without numbers counts as no placement. A stored state
  // of 1, minimised, still opens the window as normal, as does a state that is no number.
  const struct {
    const char* position;
    com::Variant state;
    int32_t left, top, width;
    int16_t opensIn;
  } cases[] = {
      {"300,450,7000,7500", int32_t{0}, 300, 450, 7000, ui::vbNormal},
      // Stored at 1400,900 on a larger screen: moved whole onto this one, 1024 by 768.
      {"21000,13500,7000,7500", int32_t{0}, 15360 - 7000, 11520 - 7500, 7000, ui::vbNormal},
      {"0,0,30000,20000", int32_t{0}, 0, 0, 15360, ui::vbNormal},
      {"1,2,3", int32_t{1}, 4545, 1675, 6390, ui::vbNormal},
      {"a,b,c,d", "x", 4545, 1675, 6390, ui::vbNormal},
      {"300,450,7000,7500", int32_t{2}, 300, 450, 7000, ui::vbMaximized},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    Store(frmVXSubElement::kPositionValue, c.position);
    Store(frmVXSubElement::kStateValue, c.state);
    frmVXSubElement& window = Opened();
    EXPECT_EQ(window.WindowState(), c.opensIn);
    EXPECT_EQ(window.Left(), c.left);
    EXPECT_EQ(window.Top(), c.top);
    EXPECT_EQ(window.Width(), c.width);
    // The state goes back to normal first so that the Move applies to the normal size. Without
    // this reset a width such as 15360 could carry over into the next case, and the centred ones
    // expect 6390.
    window.SetWindowState(ui::vbNormal);
    window.Move(0, 0, 6390, 6960);
    window.Unload();
  }
}

TEST_F(frmVXSubElementTest, unloading_saves_and_shows_the_caller_before_storing_the_placement) {
  Texts storedWhenCalled;
  // The hook notes what the settings hold at the moment of each call. It refers to a local
  // variable, so the window has to be unloaded before the test ends.
  caller->heard = [&](const std::string& call) {
    storedWhenCalled.push_back(call + " " + Stored(frmVXSubElement::kPositionValue));
  };
  frmVXSubElement& window = Opened();
  ASSERT_TRUE(window.m_btnOK.UserClick());
  EXPECT_FALSE(window.IsLoaded());
  // "(none)" in both entries proves that the caller is told to save, and then to display, while
  // the placement is still unwritten.
  EXPECT_EQ(storedWhenCalled, (Texts{"Save (none)", "Display (none)"}));
  EXPECT_EQ(Stored(frmVXSubElement::kPositionValue), "4545,1675,6390,6960");
  EXPECT_EQ(Stored(frmVXSubElement::kStateValue), "0");
  EXPECT_FALSE(window.Objet());
  EXPECT_FALSE(window.CtrlManager());
  EXPECT_FALSE(window.Preview());
}

TEST_F(frmVXSubElementTest, closed_maximised_it_stores_only_the_state) {
  Store(frmVXSubElement::kPositionValue, "300,450,7000,7500");
  frmVXSubElement& window = Opened();
  window.SetWindowState(ui::vbMaximized);
  ASSERT_TRUE(window.UserClose());
  // The size of a maximised window would be useless as a normal placement, so the earlier one is
  // kept and only the state changes to 2.
  EXPECT_EQ(Stored(frmVXSubElement::kPositionValue), "300,450,7000,7500");
  EXPECT_EQ(Stored(frmVXSubElement::kStateValue), "2");
  // The close box notifies the caller just as the button does, because both calls belong to the
  // unloading.
  EXPECT_EQ(caller->calls, (Texts{"Save", "Display"}));
}

TEST_F(frmVXSubElementTest, dragged_smaller_it_springs_back_to_its_least_size) {
  frmVXSubElement& window = Opened();
  ASSERT_TRUE(window.UserResize(5000, 5000));
  EXPECT_EQ(window.Width(), 5700);
  EXPECT_EQ(window.Height(), 6000);
  // The button keeps its distance of 1215 from the outer right edge: 6390 - 5175 at the design
  // size and 5700 - 4485 here.
  EXPECT_EQ(window.m_btnOK.Left(), 5700 - 120 - 975 - 120);
}

TEST_F(frmVXSubElementTest, without_settings_nothing_is_read_or_written) {
  Store(frmVXSubElement::kPositionValue, "300,450,7000,7500");
  const auto settings = Start::Program().g_oRegistry;
  Start::Program().g_oRegistry = nullptr;
  frmVXSubElement& window = Opened();
  // Even the centring is skipped without settings, so the window stays at 0.
  EXPECT_EQ(window.Left(), 0);
  // Moves the window away from the stored placement, so that an unwanted write would show up in
  // the checks.
  window.Move(100, 100);
  window.Unload();
  // The settings must be back before the checks, which read the stored values.
  Start::Program().g_oRegistry = settings;
  EXPECT_EQ(Stored(frmVXSubElement::kPositionValue), "300,450,7000,7500");
  EXPECT_EQ(Stored(frmVXSubElement::kStateValue), "(none)");
}

TEST_F(frmVXSubElementTest, a_failing_caller_still_lets_the_window_store_and_release) {
  caller->heard = [](const std::string& call) {
    // Only "Display" fails. The caller's "Save" before it goes through, and the steps after it,
    // storing and releasing, are the ones under test.
    if (call == "Display") throw com::ComError(E_FAIL, "Display failed");
  };
  frmVXSubElement& window = Opened();
  ASSERT_TRUE(window.m_btnOK.UserClick());
  EXPECT_FALSE(window.IsLoaded());
  EXPECT_EQ(Stored(frmVXSubElement::kStateValue), "0");
  EXPECT_FALSE(window.CtrlManager());
  ASSERT_EQ(BoxTexts().size(), 1u);
  // Looks for the error text anywhere in the single box and leaves the wording around it open.
  EXPECT_NE(BoxTexts().front().find("Display failed"), std::string::npos);
}

}  // namespace
}  // namespace designer
