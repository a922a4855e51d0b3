/*
 * Each test shows a filter through ShowFilter, commits a grid row, and then reads back both the
 * filter and the message boxes. TypeInto and Choose enter a row as a user would, while SaveText
 * and SaveNoEntry open the row and call Save directly. Stored and FilterEffect read the filter
 * itself, and ValueOf reads the grid, so a refused edit must leave the old value in both places.
 * Projects, recorded boxes and injected failures are shared state: the table tests reset the first
 * two for every row, and the test that clears rows lifts its failure before its last step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PropertyFilterPanelTest.h"
#include "com/FailureInjection.h"

namespace designer {
namespace {

using Names = std::vector<std::string>;

class PropertyFilterPanelSaveTest : public testing::PropertyFilterPanelTest {
 protected:
  // Enters the row, puts `text` into its text box and saves, as a commit of any text does.
  void SaveText(const std::string& label, const std::string& text) {
    ASSERT_NO_FATAL_FAILURE(Enter(label));
    // Enter decides which of the two text boxes opens, so the text goes to the visible one. If
    // neither is visible, the assertion stops the helper before Save, naming the row.
    if (host->m_infTxtBoxU.Visible()) {
      host->m_infTxtBoxU.SetText(text);
    } else {
      ASSERT_TRUE(host->m_infTxtBox.Visible()) << label;
      host->m_infTxtBox.SetText(text);
    }
    shown->Save();
  }
  // Enters the row, leaves its list without an entry and saves.
  void SaveNoEntry(const std::string& label) {
    ASSERT_NO_FATAL_FAILURE(Enter(label));
    ASSERT_TRUE(host->m_infCombo.Visible()) << label;
    // Index -1 is a list with no entry picked, the list counterpart of an empty text box.
    host->m_infCombo.SetListIndex(-1);
    shown->Save();
  }
  // An effect that is not set reads as "(unset)", which keeps it apart from an effect that is set
  // to empty text.
  static std::string Stored(IVxFilter* filter, LONG code) {
    return com::ToText(FilterEffect(filter, code));
  }
};

// The edited filter is called "Small" in each case; `other` names a second filter of the same
// property and `typed` goes into the Name row.
struct FilterRenameCase {
  bool bounded;
  const char* other;
  const char* typed;
  // The box shown, "" for none.
  const char* box;
  const char* nameAfter;
};

// The bounded panel compares names with case and the discrete one without: beside "Large", the
// name "large" is accepted for a bounded filter and refused for a discrete one. A filter does not
// clash with itself, so "Small" may become "SMALL" in both. Empty text is dropped without a box
// and the old name stays.
const FilterRenameCase kFilterRenameCases[] = {
    {true, "Large", "Large", "Try again: Invalid value: 'Large'", "Small"},
    {true, "Large", "large", "", "large"},
    {false, "Large", "large", "Try again: Invalid value: 'large'", "Small"},
    {true, "Large", "Small", "", "Small"},
    {true, "Large", "SMALL", "", "SMALL"},
    {false, "Large", "SMALL", "", "SMALL"},
    {true, "Large", "", "", "Small"},
};

TEST_F(PropertyFilterPanelSaveTest, a_name_is_checked_against_the_other_filters) {
  for (const FilterRenameCase& c : kFilterRenameCases) {
    SCOPED_TRACE(std::string(c.typed) + (c.bounded ? " bounded" : " discrete"));
    // A new project per row keeps the filters of earlier rows out of the name check, and clearing
    // the recorded boxes lets the row expect an exact list.
    ASSERT_EQ(S_OK, edit->NewProject());
    ui::Records().messageBoxes.clear();
    auto property = Diameter(kVxNode, c.bounded);
    // For the bounded rows the ranges 0 to 10 and 20 to 30 lie apart, so a box can come from the
    // name alone.
    AddFilter(property.Get(), c.other, "0", "10");
    auto filter = AddFilter(property.Get(), "Small", "20", "30");
    ShowFilter(filter);
    TypeInto("Name", c.typed);
    // An empty `box` must become an empty list; Names{""} would instead expect one box without
    // text.
    EXPECT_EQ(BoxTexts(), c.box[0] ? Names{c.box} : Names{});
    EXPECT_EQ(FilterName(filter.Get()), c.nameAfter);
    EXPECT_EQ(ValueOf("Name"), c.nameAfter);
  }
}

// The filter under edit is "Large" with the range `lower` to `upper`. `row` picks which of its
// bounds receives `typed`, and `stored` is that bound's expected text after the save.
struct FilterValueCase {
  const char* what;
  LONG valueType;
  // Another filter's range, none when empty.
  const char* otherLower;
  const char* otherUpper;
  const char* lower;
  const char* upper;
  const char* row;
  const char* typed;
  const char* box;
  // The edited bound afterwards.
  const char* stored;
};

// Lowering 12 to 10 makes the range touch another one from 0 to 10. For a Double that is accepted,
// but for an Integer the whole number 10 would lie in both ranges, so 12 stays. An Integer range
// may shrink to a single number, 10 to 10. An upper bound of 10 under a lower bound of 20 is
// refused with the failing comparison in the box, and "abc" is refused with an empty value between
// the quotes.
const FilterValueCase kFilterValueCases[] = {
    {"double, upper under lower", 2, "", "", "20", "30", "Upper Value", "10",
     "Try again: Invalid value: '10 <= 20'", "30"},
    {"double, no number", 2, "", "", "20", "30", "Lower Value", "abc",
     "Try again: Invalid value: ''", "20"},
    {"double, touching range", 2, "0", "10", "12", "20", "Lower Value", "10", "", "10"},
    {"integer, touching range", 1, "0", "10", "12", "20", "Lower Value", "10",
     "Try again: Invalid value: '10'", "12"},
    {"integer, equal bounds", 1, "", "", "10", "20", "Upper Value", "10", "", "10"},
};

TEST_F(PropertyFilterPanelSaveTest, bounds_are_checked_as_the_value_type_says) {
  for (const FilterValueCase& c : kFilterValueCases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(S_OK, edit->NewProject());
    ui::Records().messageBoxes.clear();
    auto property = Diameter(kVxNode, true, c.valueType);
    // An empty `otherLower` leaves "Large" as the sole filter, so those rows test its own two
    // bounds against each other.
    if (c.otherLower[0]) AddFilter(property.Get(), "Other", c.otherLower, c.otherUpper);
    auto filter = AddFilter(property.Get(), "Large", c.lower, c.upper);
    ShowFilter(filter);
    TypeInto(c.row, c.typed);
    EXPECT_EQ(BoxTexts(), c.box[0] ? Names{c.box} : Names{});
    // The lower bound is kept as effect 1061 and the upper one as 1062, which lets both be read
    // like any other effect.
    const LONG code = std::string(c.row) == "Lower Value" ? 1061 : 1062;
    EXPECT_EQ(Stored(filter.Get(), code), c.stored);
    // The grid must agree with the filter even after a refusal, when the typed text has to give
    // way to the old bound.
    EXPECT_EQ(ValueOf(c.row), c.stored);
  }
}

TEST_F(PropertyFilterPanelSaveTest, a_discrete_value_of_another_filter_is_refused) {
  auto property = Diameter(kVxNode, false);
  AddFilter(property.Get(), "Plastic", "PVC");
  auto filter = AddFilter(property.Get(), "Steel", "ST");
  ShowFilter(filter);
  // "PVC" already belongs to the filter "Plastic", so the save is refused and effect 1060, the
  // discrete value, keeps "ST". "CU" belongs to neither filter and is stored, which also shows
  // that a refusal does not block the next edit.
  TypeInto("Value", "PVC");
  EXPECT_EQ(BoxTexts(), Names{"Try again: Invalid value: 'PVC'"});
  EXPECT_EQ(Stored(filter.Get(), 1060), "ST");
  TypeInto("Value", "CU");
  EXPECT_EQ(Stored(filter.Get(), 1060), "CU");
}

TEST_F(PropertyFilterPanelSaveTest, status_font_and_symmetry_store_numbers) {
  auto property = Diameter();
  auto filter = AddFilter(property.Get(), "Large", "10", "20");
  LONG index = 0;
  // AddFont hands out the index that the Text Font row has to store for "Tahoma"; the test
  // compares with it instead of assuming a number.
  ASSERT_EQ(S_OK, host->CtrlManager()->VxFont()->AddFont("Tahoma", &index));
  // Symmetry is set beforehand so that choosing "No Symmetry" has an effect to remove. Without
  // this the later "(unset)" would hold even if the choice did nothing.
  ASSERT_EQ(S_OK, filter->SetEffect(1019, com::Variant(int32_t{2039})));
  ShowFilter(filter);
  Choose("Status", "Enabled");
  com::Variant status = FilterEffect(filter.Get(), 1165);
  // The variant type is checked apart from the number because ToInt32 gives the same result for
  // both widths: status is stored as a 32-bit value, the font index as a 16-bit one.
  EXPECT_EQ(status.vt, VT_I4);
  EXPECT_EQ(com::ToInt32(status), 1);
  EXPECT_EQ(ValueOf("Status"), "Enabled");

  SelectTab("Effects");
  Choose("Text Font", "Tahoma");
  com::Variant font = FilterEffect(filter.Get(), 1011);
  EXPECT_EQ(font.vt, VT_I2);
  EXPECT_EQ(com::ToInt32(font), index);
  EXPECT_EQ(ValueOf("Text Font"), "Tahoma");
  Choose("Line Style", "Dashed");
  EXPECT_EQ(com::ToInt32(FilterEffect(filter.Get(), 1001)), 2);

  SelectTab("Others");
  Choose("Symmetry", "No Symmetry");
  // "No Symmetry" removes the effect rather than storing a number for it, whereas "Symmetry
  // Vertical" stores 2040.
  EXPECT_EQ(Stored(filter.Get(), 1019), "(unset)");
  Choose("Symmetry", "Symmetry Vertical");
  EXPECT_EQ(com::ToInt32(FilterEffect(filter.Get(), 1019)), 2040);
  EXPECT_EQ(BoxTexts(), Names{});
}

TEST_F(PropertyFilterPanelSaveTest, clearing_removes_a_bound_or_status_only_when_set) {
  auto property = Diameter();
  auto filter = AddFilter(property.Get(), "Large", "10", "20");
  // The lower bound has to go before the failure is injected, since the injected failure would
  // refuse this call too.
  ASSERT_EQ(S_OK, filter->RemoveEffect(1061));
  ShowFilter(filter);
  // While RemoveEffect fails, any attempt to remove something brings up a box. The empty box list
  // after the two saves therefore proves that clearing an unset bound or status does not call it.
  com::testing::FailCall("IVxFilter.RemoveEffect", E_FAIL, 1, -1, "Remove refused");
  SaveText("Lower Value", "");
  SaveNoEntry("Status");
  EXPECT_EQ(BoxTexts(), Names{});

  // A text row removes without asking.
  SelectTab("Effects");
  SaveText("Line Width", "");
  // Line Width was not set either, yet the box appears, so this row calls RemoveEffect without
  // checking first.
  EXPECT_EQ(BoxTexts(), Names{"Unable to update (InfoBoundedFilter.Save): Remove refused"});
  // With the failure lifted, clearing the upper bound of 20, which is set, can go through and
  // leave it unset.
  com::testing::ClearFailures();

  SelectTab("General");
  SaveText("Upper Value", "");
  EXPECT_EQ(Stored(filter.Get(), 1062), "(unset)");
  EXPECT_EQ(ValueOf("Upper Value"), "");
}

TEST_F(PropertyFilterPanelSaveTest, a_new_symbol_brings_the_sub_symbol_effects_in_line) {
  Symbol("AB", {"A", "B"});
  Symbol("BC", {"B", "C"});
  Symbol("Bare");
  auto property = Diameter();
  auto filter = AddFilter(property.Get(), "Large", "10", "20");
  ASSERT_EQ(S_OK, filter->SetEffect(1021, com::Variant("AB")));
  // One effect sits on a sub symbol that the next symbol lacks (A) and one on a sub symbol that
  // both share (B), so the change has something to drop and something to keep.
  SetSubEffect(filter.Get(), "A", 1000, com::Variant(int32_t{255}));
  SetSubEffect(filter.Get(), "B", 1000, com::Variant(int32_t{128}));
  ShowFilter(filter);
  TypeInto("Symbol Name", "BC");
  EXPECT_EQ(Stored(filter.Get(), 1021), "BC");
  // Going from AB to BC drops A's effect, keeps B's 1000=128, and gives both B and C the marker
  // 1013 with a 16-bit 2.
  EXPECT_EQ(SubSymbolEntries(filter.Get()), (Names{"B 1000=128", "B 1013=2s", "C 1013=2s"}));
  EXPECT_EQ(SelectedTab(), "General");
  EXPECT_EQ(ValueOf("Symbol Name"), "BC");

  TypeInto("Symbol Name", "Bare");
  // "Bare" has no sub symbols, so every entry goes, markers included, and the Sub Symbols tab
  // disappears with them.
  EXPECT_EQ(SubSymbolEntries(filter.Get()), Names{});
  EXPECT_EQ(Tabs(), (Names{"General", "Effects", "Frame", "Others", "Synthesis"}));
  EXPECT_EQ(BoxTexts(), Names{});
}

TEST_F(PropertyFilterPanelSaveTest, an_unknown_symbol_is_stored_only_over_an_own_one) {
  Symbol("Own");
  auto property = Diameter();
  auto filter = AddFilter(property.Get(), "Large", "10", "20");
  ShowFilter(filter);
  // The library holds no "Zzz". With no symbol set on the filter the text is dropped silently and
  // the row returns to empty; once the filter has "Own", the same text replaces it.
  TypeInto("Symbol Name", "Zzz");
  EXPECT_EQ(Stored(filter.Get(), 1021), "(unset)");
  EXPECT_EQ(ValueOf("Symbol Name"), "");

  ASSERT_EQ(S_OK, filter->SetEffect(1021, com::Variant("Own")));
  // SetEffect went straight to the filter, past the panel, so Display brings the rows up to date
  // before the next edit.
  shown->Display();
  TypeInto("Symbol Name", "Zzz");
  EXPECT_EQ(Stored(filter.Get(), 1021), "Zzz");
  EXPECT_EQ(BoxTexts(), Names{});
}

TEST_F(PropertyFilterPanelSaveTest, an_accepted_row_previews_and_redraws_a_refused_one_not) {
  auto property = Diameter();
  AddFilter(property.Get(), "Small", "0", "10");
  auto filter = AddFilter(property.Get(), "Large", "10", "20");
  auto diagram = OpenDiagram("North");
  ShowFilter(filter);
  // Showing the filter already redraws the diagram, so the counts below are taken relative to this
  // one.
  const LONG before = Redraws(diagram.Get());
  // The preview is moved to something unrelated, so a refused row that previewed anyway would be
  // noticed.
  ASSERT_EQ(S_OK, host->CtrlManager()->VxPreview()->ShowElementType("Other"));

  // 5 falls inside the range 0 to 10 of "Small" and is refused. 15 keeps "Large" clear of it at 15
  // to 20, so that edit previews the new lower value and redraws once.
  TypeInto("Lower Value", "5");
  EXPECT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(Preview(), "ElementType Other");
  EXPECT_EQ(Redraws(diagram.Get()), before);

  TypeInto("Lower Value", "15");
  EXPECT_EQ(Preview(), "Property Pipes.Diameter=15");
  EXPECT_EQ(Redraws(diagram.Get()), before + 1);
}

TEST_F(PropertyFilterPanelSaveTest, a_refused_effect_shows_under_the_twins_name) {
  auto property = Diameter(kVxNode, false);
  auto filter = AddFilter(property.Get(), "Steel", "ST");
  ShowFilter(filter);
  com::testing::FailCall("IVxFilter.SetEffect", E_FAIL, 1, 1, "Set refused");
  Choose("Status", "Enabled");
  // The box names the concrete discrete panel although the row is one that the bounded panel has
  // too. After the failure neither the filter nor the grid keeps the choice.
  EXPECT_EQ(BoxTexts(), Names{"Unable to update (InfoDiscreteFilter.Save): Set refused"});
  EXPECT_EQ(Stored(filter.Get(), 1165), "(unset)");
  EXPECT_EQ(ValueOf("Status"), "");
}

}  // namespace
}  // namespace designer
