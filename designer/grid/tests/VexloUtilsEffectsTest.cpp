/*
 * Checks the functions that show graphic effects in a grid cell and those that store an edited
 * text back as an effect. Readers look up the label of a stored number and write it to the cell,
 * or leave the cell alone when there is nothing to show; writers turn a label back into its
 * number, and treat an empty text differently depending on the owner and the code. The fixture
 * loads the labels once per test and supplies one owner of each kind. Errors reach the caller as
 * exceptions, except from PutEnumObjectEffect, which shows a message box.
 */
#include "grid/VexloUtilsEffects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/FailureInjection.h"
#include "foundation/Resource.h"
#include "foundation/Start.h"
#include "grid/VexloUtils.h"
#include "schematic/Classes.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/HFlexGrid.h"
#include "ui/MessageBox.h"
#include "ui/Recorder.h"

namespace designer::VexloUtils {
namespace {

using Code = GraphicParameterCode;

// Supplies an element type with one bounded property, a pattern model and the project itself,
// which are the owners the functions are tried on.
class VexloUtilsEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::App().Reset();
    com::ComPtr<Resource> service;
    ASSERT_EQ(S_OK, com::MakeObject(&service));
    // The resource service is in place before the labels are loaded on the next line.
    Start::Program().g_oResource = service;
    LoadEffectValueLabels();
    ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxProject, &project));
    auto edit = project.As<IVxProjectEdit>();
    ASSERT_EQ(S_OK, edit->NewProject());
    ASSERT_EQ(S_OK, edit->CreateElementType("Pump", kVxNode, nullptr, VARIANT_TRUE,
                                            elementType.ReleaseAndGetAddressOf()));
    ASSERT_EQ(S_OK, elementType->CreateProperty("Diameter", kVxBoundedProperty, 2, 0,
                                                property.ReleaseAndGetAddressOf()));
    ASSERT_EQ(S_OK, edit->CreatePatternModel("Arrow", kVxSymbolPatternModel, "Arrow",
                                             patternModel.ReleaseAndGetAddressOf()));
    // Two rows and three columns make row 1 with columns 1 and 2 valid, which are the cells used
    // by the tests.
    grid.SetRows(2);
    grid.SetCols(3);
  }
  void TearDown() override {
    // Drops injected failures first, so that closing the project and later tests do not run into
    // them.
    com::testing::ClearFailures();
    project->Close();
    Start::Reset();
    ui::App().Reset();
  }

  // Sets the cell to "before" and runs the reader; the cell's text afterwards.
  std::string Read(const std::function<void()>& reader, int32_t column = 1) {
    // The marker separates a cell that was left alone, which still reads "before", from one that
    // was overwritten with an empty text.
    grid.SetTextMatrix(1, column, "before");
    reader();
    return grid.TextMatrix(1, column);
  }

  // Takes the common IEffectOwner interface, so one helper reads element types, pattern models and
  // the project.
  com::Variant EffectOf(IEffectOwner* owner, Code code) {
    com::Variant value;
    EXPECT_EQ(S_OK, owner->GetEffect(CodeNumber(code), &value));
    return value;
  }
  bool IsSet(IEffectOwner* owner, Code code) {
    VARIANT_BOOL set = VARIANT_FALSE;
    EXPECT_EQ(S_OK, owner->IsEffectSet(CodeNumber(code), &set));
    return set != VARIANT_FALSE;
  }

  // Declared before the grid, which is constructed on it; members are built in this order and
  // destroyed in reverse.
  ui::Form form{"frmEffects"};
  ui::HFlexGrid grid{form, "grdProperties"};
  com::ComPtr<IVxProject> project;
  com::ComPtr<IVxElementType> elementType;
  com::ComPtr<IVxProperty> property;
  com::ComPtr<IVxPatternModel> patternModel;
};

// A cell is changed when the effect is set and its code has a label for the stored number. An
// unset effect, a number without an entry and a code without a list each leave "before" standing.
TEST_F(VexloUtilsEffectsTest, readers_show_the_label_of_a_stored_number_or_leave_the_cell) {
  auto* type = elementType.Get();
  ASSERT_EQ(S_OK, type->SetSubSymbolEffect("Ring", 1001, com::Variant(int32_t{2})));
  auto poles = elementType.As<IPoleEffectOwner>();
  ASSERT_EQ(S_OK, poles->SetPoleEffect("In", 1022, com::Variant(int32_t{1})));
  ASSERT_EQ(S_OK, poles->SetPoleEffect("In", 1012, com::Variant(int32_t{1})));
  ASSERT_EQ(S_OK, project->SetHighlightEffect(1008, com::Variant(int32_t{3})));
  ASSERT_EQ(S_OK, property->SetEffect(1047, com::Variant(int32_t{0})));
  struct Case {
    const char* what;
    Code code;
    com::Variant stored;  // Empty: the effect is not set
    std::string expected;
  };
  // The stored type does not matter as long as it can be read as a number: the text "2065" finds
  // "Below" just as an int32_t would, and an int16_t 1 finds "Visible".
  const Case objectCases[] = {
      {"unset", Code::FillStyle, {}, "before"},
      {"no FillStyle entry 2", Code::FillStyle, com::Variant(int32_t{2}), "before"},
      {"fill hatch", Code::FillStyle, com::Variant(int32_t{3}), "Hatch"},
      {"above", Code::LabelPlacement, com::Variant(int32_t{2066}), "Above"},
      {"below as text", Code::LabelPlacement, com::Variant("2065"), "Below"},
      {"double", Code::ValueType, com::Variant(int32_t{2}), "Double"},
      {"frame visibility", Code::FrameVisibility, com::Variant(int16_t{1}), "Visible"},
      {"no list", Code::TextSize, com::Variant(int32_t{1}), "before"},
  };
  for (const Case& c : objectCases) {
    SCOPED_TRACE(c.what);
    // The cases share one property and several use FillStyle, so the value of the previous case
    // has to go first. Removing an effect that is not set also succeeds.
    ASSERT_EQ(S_OK, property->RemoveEffect(CodeNumber(c.code)));
    if (c.stored.vt != VT_EMPTY) {
      ASSERT_EQ(S_OK, property->SetEffect(CodeNumber(c.code), c.stored));
    }
    EXPECT_EQ(c.expected,
              Read([&] { DisplayEnumObjectEffect(grid, 1, c.code, property.Get(), 1); }));
  }
  // The stored number is 0 and still gets its label, so zero must not be taken for "not set".
  EXPECT_EQ("Disabled", Read([&] {
              DisplayEnumObjectEffect(grid, 1, Code::LabelDisplayMode, property.Get(), 1);
            }));

  // This reader gets the value directly and, unlike the one above, shows the bare number when it
  // uses no list for the code: 45 stays "45". FillStyle does have a list, so its unknown entry 2
  // leaves the cell alone. The column is passed twice, once to the reader and once to Read.
  EXPECT_EQ(
      "45",
      Read([&] { DisplayEnumEffectValue(grid, 1, Code::TextAngle, com::Variant(int32_t{45}), 2); },
           2));
  EXPECT_EQ(
      "Hatch",
      Read([&] { DisplayEnumEffectValue(grid, 1, Code::FillStyle, com::Variant(int32_t{3}), 2); },
           2));
  EXPECT_EQ(
      "before",
      Read([&] { DisplayEnumEffectValue(grid, 1, Code::FillStyle, com::Variant(int32_t{2}), 2); },
           2));
  // Detectability has a list, but not for this reader: the number itself.
  EXPECT_EQ("1", Read(
                     [&] {
                       DisplayEnumEffectValue(grid, 1, Code::Detectability,
                                              com::Variant(int32_t{1}), 2);
                     },
                     2));

  EXPECT_EQ("Dashed",
            Read([&] { DisplayEnumSubSymbolEffect(grid, 1, Code::LineStyle, type, "Ring"); }));
  // "Other" has no effects of its own, and the value stored for "Ring" must not be shown in its
  // place.
  EXPECT_EQ("before",
            Read([&] { DisplayEnumSubSymbolEffect(grid, 1, Code::LineStyle, type, "Other"); }));
  EXPECT_EQ("Detectable",
            Read([&] { DisplayEnumPoleEffect(grid, 1, Code::Detectability, type, "In"); }));
  EXPECT_EQ("before", Read([&] { DisplayEnumPoleEffect(grid, 1, Code::TextAngle, type, "In"); }));
  // As with sub-symbols, the pole name is part of the lookup: "In" has the effect and "Out" does
  // not.
  EXPECT_EQ("before",
            Read([&] { DisplayEnumPoleEffect(grid, 1, Code::Detectability, type, "Out"); }));
  EXPECT_EQ("Hatch 45",
            Read([&] { DisplayEnumHighlightEffect(grid, 1, Code::HatchStyle, project.Get()); }));
  EXPECT_EQ("before",
            Read([&] { DisplayEnumHighlightEffect(grid, 1, Code::FillStyle, project.Get()); }));
}

TEST_F(VexloUtilsEffectsTest, a_stored_value_that_is_no_number_raises_to_the_caller) {
  // The value can be stored but not converted to a number, and the conversion error must not be
  // swallowed or shown as an unchanged cell.
  ASSERT_EQ(S_OK, elementType->SetEffect(1007, com::Variant("abc")));
  EXPECT_THROW(DisplayEnumObjectEffect(grid, 1, Code::FillStyle, elementType.Get(), 1),
               com::ComError);
  // An owner that does not answer by member name.
  auto list = com::ComPtr<IVxSubSymbolList>();
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxSubSymbolList, &list));
  EXPECT_THROW(DisplayEnumObjectEffect(grid, 1, Code::FillStyle, list.Get(), 1), com::ComError);
}

// Empty text means "remove" for element types and for the pattern's hatch, but the pattern text
// and the default flag symbol are stored as empty, and the project's text size keeps its old
// value.
TEST_F(VexloUtilsEffectsTest, writers_store_texts_and_numbers_and_remove_or_keep_on_empty) {
  // These pointers stay in scope for the whole test, so the raw owner pointers in the table remain
  // valid.
  auto typeEffects = elementType.As<IEffectOwner>();
  auto patternEffects = patternModel.As<IEffectOwner>();
  auto projectEffects = project.As<IEffectOwner>();
  struct Case {
    const char* what;
    std::function<void()> write;
    IEffectOwner* owner;
    Code code;
    com::Variant expected;  // Empty: removed
  };
  // Gives the removing and the keeping cases something to work on: the hatch must disappear and
  // the size "8" must survive.
  ASSERT_EQ(S_OK, patternModel->SetEffect(1008, com::Variant(int32_t{2})));
  ASSERT_EQ(S_OK, project->SetParameter(1010, com::Variant("8")));
  // The order matters, because a removing case follows the one that stored its effect: " Arial "
  // is written before TextFont is emptied. Labels have to match exactly, so both "Striped" and "
  // Hatch", with its leading blank, are stored as 0.
  const Case cases[] = {
      {"pattern text emptied",
       [&] { PutPatternModelEffect(patternModel.Get(), Code::PatternText, ""); },
       patternEffects.Get(), Code::PatternText, com::Variant("")},
      {"pattern hatch removed",
       [&] { PutPatternModelEffect(patternModel.Get(), Code::HatchStyle, ""); },
       patternEffects.Get(),
       Code::HatchStyle,
       {}},
      {"project size kept", [&] { PutProjectParameter(project.Get(), Code::TextSize, ""); },
       projectEffects.Get(), Code::TextSize, com::Variant("8")},
      {"default flag symbol emptied",
       [&] { PutProjectParameter(project.Get(), Code::DefaultFlagSymbol, ""); },
       projectEffects.Get(), Code::DefaultFlagSymbol, com::Variant("")},
      {"enum project parameter kept",
       [&] { PutEnumProjectParameter(project.Get(), Code::TextSize, ""); }, projectEffects.Get(),
       Code::TextSize, com::Variant("8")},
      {"below", [&] { PutEnumElementTypeEffect(elementType.Get(), Code::LabelPlacement, "Below"); },
       typeEffects.Get(), Code::LabelPlacement, com::Variant(int32_t{2065})},
      {"unknown label",
       [&] { PutEnumElementTypeEffect(elementType.Get(), Code::FillStyle, "Striped"); },
       typeEffects.Get(), Code::FillStyle, com::Variant(int32_t{0})},
      {"label not trimmed",
       [&] { PutEnumElementTypeEffect(elementType.Get(), Code::FillStyle, " Hatch"); },
       typeEffects.Get(), Code::FillStyle, com::Variant(int32_t{0})},
      {"text not trimmed",
       [&] { PutElementTypeEffect(elementType.Get(), Code::TextFont, " Arial "); },
       typeEffects.Get(), Code::TextFont, com::Variant(" Arial ")},
      {"element type effect removed",
       [&] { PutElementTypeEffect(elementType.Get(), Code::TextFont, ""); },
       typeEffects.Get(),
       Code::TextFont,
       {}},
      {"by name", [&] { PutEnumObjectEffect(elementType.Get(), Code::Visibility, "Visible"); },
       typeEffects.Get(), Code::Visibility, com::Variant(int32_t{1})},
      {"by name removed",
       [&] { PutObjectEffect(elementType.Get(), Code::Visibility, ""); },
       typeEffects.Get(),
       Code::Visibility,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.write();
    if (c.expected.vt == VT_EMPTY) {
      EXPECT_FALSE(IsSet(c.owner, c.code));
    } else {
      const com::Variant stored = EffectOf(c.owner, c.code);
      // The type is compared as well as the text, because the number 2065 and the string "2065"
      // would read the same.
      EXPECT_EQ(c.expected.vt, stored.vt);
      EXPECT_EQ(com::ToText(c.expected), com::ToText(stored));
    }
  }

  ASSERT_EQ(S_OK, project->SetHighlightEffect(1001, com::Variant(int32_t{2})));
  PutEnumProjectHighlightEffect(project.Get(), Code::LineStyle, "");
  // Starts as true so that the call has to write false for the check to pass.
  VARIANT_BOOL set = VARIANT_TRUE;
  ASSERT_EQ(S_OK, project->IsHighlightEffectSet(1001, &set));
  EXPECT_EQ(VARIANT_FALSE, set);
  PutProjectHighlightEffect(project.Get(), Code::LineWidth, "3");
  com::Variant width;
  ASSERT_EQ(S_OK, project->GetHighlightEffect(1002, &width));
  EXPECT_EQ("3", com::ToText(width));
  // None of the writes above was refused, so not even PutEnumObjectEffect has shown a message.
  EXPECT_TRUE(ui::Records().messageBoxes.empty());
}

// The same refusal is met in two ways: PutEnumObjectEffect catches it and shows a message box,
// while the other writers tried here let the ComError through.
TEST_F(VexloUtilsEffectsTest, only_the_enumerated_object_writer_reports_a_refusal_itself) {
  // The project's graphic parameters cannot be removed.
  PutEnumObjectEffect(project.Get(), Code::FillStyle, "");
  ASSERT_EQ(1u, ui::Records().messageBoxes.size());
  EXPECT_EQ("Unable to update (VexloUtils.PutEnumObjectEffect)",
            ui::Records().messageBoxes[0].title);
  EXPECT_EQ(ui::vbExclamation, ui::Records().messageBoxes[0].icon);

  // From here on the element type refuses SetEffect, with "refused" as the error text, for this
  // writer and for the two after it.
  com::testing::FailCall("IVxElementType.SetEffect", E_FAIL, 1, -1, "refused");
  PutEnumObjectEffect(elementType.Get(), Code::FillStyle, "Hatch");
  ASSERT_EQ(2u, ui::Records().messageBoxes.size());
  // The user sees the description carried by the error, not a text made up by the writer.
  EXPECT_EQ("refused", ui::Records().messageBoxes[1].prompt);
  EXPECT_THROW(PutObjectEffect(elementType.Get(), Code::FillStyle, "3"), com::ComError);
  EXPECT_THROW(PutEnumElementTypeEffect(elementType.Get(), Code::FillStyle, "Hatch"),
               com::ComError);
  // The two writers that threw must not have shown a message as well, or the failure would be
  // reported twice.
  EXPECT_EQ(2u, ui::Records().messageBoxes.size());
}

TEST_F(VexloUtilsEffectsTest, an_element_type_symbol_without_sub_symbols_gives_an_empty_list) {
  auto edit = project.As<IVxProjectEdit>();
  com::ComPtr<IVxLibrarySymbol> valve, ring;
  ASSERT_EQ(S_OK, edit->CreateSymbol("Valve", valve.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, valve->CreateSubSymbol("Ring", ring.ReleaseAndGetAddressOf()));
  // A null list fails the first check, but the test goes on, so the guard keeps Count from being
  // called on null and -1 then fails the comparison too.
  auto countOf = [](const com::ComPtr<IVxSubSymbolList>& list) {
    EXPECT_TRUE(list);
    LONG count = -1;
    if (list) {
      EXPECT_EQ(S_OK, list->Count(&count));
    }
    return count;
  };
  // No symbol is set on the element type yet. Callers can still use the result without a null
  // check, and the same holds for the unknown name below.
  EXPECT_EQ(0, countOf(GetElementTypeSymbol(elementType.Get(), project.Get())));
  ASSERT_EQ(S_OK, elementType->SetEffect(1021, com::Variant("Unknown")));
  EXPECT_EQ(0, countOf(GetElementTypeSymbol(elementType.Get(), project.Get())));
  // The symbol was created as "Valve", so the lookup by name ignores case and finds its single
  // sub-symbol "Ring".
  ASSERT_EQ(S_OK, elementType->SetEffect(1021, com::Variant("valve")));
  EXPECT_EQ(1, countOf(GetElementTypeSymbol(elementType.Get(), project.Get())));
  EXPECT_EQ(1, countOf(GetSymbol(valve.Get())));
}

}  // namespace
}  // namespace designer::VexloUtils
