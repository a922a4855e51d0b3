// The pattern model panel's tabs, the rows of each kind of model, their values and the preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "InfoPatternModelTest.h"
#include "ui/Frame.h"
#include "ui/PictureBox.h"

namespace designer::testing {
namespace {

using Code = GraphicParameterCode;
using Labels = std::vector<std::string>;

// Both kinds of pattern model list this section. It is all that Effects shows for a text pattern
// and comes last for a symbol pattern.
const Labels kTextEffectsRows = {"Text Effects", "Text Alignment", "Text Angle",
                                 "Text Color",   "Text Font",      "Text Size"};
// The same for both kinds: two headings, "Symbol Geometry" over six rows and "Visualization" over
// two.
const Labels kOthersRows = {
    "Symbol Geometry",  "Positioning Mode", "Shift Distance", "Spacing",    "Max Items On Segment",
    "Orientation Mode", "Scaling",          "Visualization",  "Color Mode", "Draw Mode"};

using InfoPatternModelDisplayTest = InfoPatternModelTest;

TEST_F(InfoPatternModelDisplayTest, a_text_pattern_shows_its_text_and_no_symbol_fill_or_line) {
  Show(textPattern);
  // Pattern models have no Frame tab, unlike flag models.
  EXPECT_EQ(Tabs(), (Labels{"General", "Effects", "Others", "All"}));
  EXPECT_EQ(SelectedTab(), "General");
  EXPECT_EQ(RowLabels(), (Labels{"Definition", "Name", "Representation", "Pattern Text"}));
  SelectTab("Effects");
  EXPECT_EQ(RowLabels(), kTextEffectsRows);
  SelectTab("Others");
  EXPECT_EQ(RowLabels(), kOthersRows);
}

TEST_F(InfoPatternModelDisplayTest, a_symbol_pattern_shows_its_symbol_fill_and_line) {
  Show(symbolPattern);
  EXPECT_EQ(RowLabels(), (Labels{"Definition", "Name", "Representation", "Symbol Name"}));
  SelectTab("Effects");
  Labels effects = {"Fill Effects", "Fill Color", "Fill Style", "Hatch Style",
                    "Line Effects", "Line Color", "Line Style", "Line Width"};
  // The text section follows the fill and line sections, so the 8 labels above grow to 14, in the
  // order of the grid.
  effects.insert(effects.end(), kTextEffectsRows.begin(), kTextEffectsRows.end());
  EXPECT_EQ(RowLabels(), effects);
  SelectTab("Others");
  EXPECT_EQ(RowLabels(), kOthersRows);
}

TEST_F(InfoPatternModelDisplayTest, values_show_by_kind_and_the_model_is_previewed) {
  SetEffect(symbolPattern.Get(), Code::SymbolName, "Arrow");
  // The same number 2 as for the line style below, but each row has its own labels: 2 is "Dashed"
  // for a line and has none for a fill, so that cell stays empty.
  SetEffect(symbolPattern.Get(), Code::FillStyle, int32_t{2});
  SetEffect(symbolPattern.Get(), Code::LineStyle, int32_t{2});
  SetEffect(symbolPattern.Get(), Code::LineWidth, "1.5");
  SetEffect(symbolPattern.Get(), Code::DrawMode, int32_t{2071});
  LONG courier = 0;
  ASSERT_EQ(S_OK, host->CtrlManager()->VxFont()->AddFont("Courier New", &courier));
  // The font is stored as an int16 index, while the cell shows the name that belongs to it.
  SetEffect(symbolPattern.Get(), Code::TextFont, static_cast<int16_t>(courier));
  Show(symbolPattern);
  EXPECT_TRUE(host->m_infPreview.Visible());
  EXPECT_TRUE(host->m_infFramePreview.Visible());
  EXPECT_EQ(Preview(), "PatternModel Arrows");
  EXPECT_EQ(ValueOf("Name"), "Arrows");
  EXPECT_EQ(ValueOf("Symbol Name"), "Arrow");
  SelectTab("Effects");
  EXPECT_EQ(ValueOf("Fill Style"), "");
  EXPECT_EQ(ValueOf("Line Style"), "Dashed");
  EXPECT_EQ(ValueOf("Line Width"), "1.5");
  EXPECT_EQ(ValueOf("Line Color"), "");
  EXPECT_EQ(ValueOf("Text Font"), "Courier New");
  SelectTab("Others");
  EXPECT_EQ(ValueOf("Draw Mode"), "Continuous");
}

TEST_F(InfoPatternModelDisplayTest, a_hidden_section_hides_its_rows) {
  vxo->hiddenLabels = {"Symbol Geometry"};
  Show(textPattern);
  SelectTab("Others");
  // The hidden heading takes its six rows with it, which leaves 3 of the 10 lines.
  EXPECT_EQ(RowLabels(), (Labels{"Visualization", "Color Mode", "Draw Mode"}));
}

TEST_F(InfoPatternModelDisplayTest, the_all_tab_sorts_every_row_of_the_kind_without_sections) {
  SetEffect(textPattern.Get(), Code::PatternText, "km");
  Show(textPattern);
  SelectTab("All");
  // The two rows of General; its headings "Definition" and "Representation" are left out from the
  // start.
  Labels expected = {"Name", "Pattern Text"};
  for (const Labels* rows : {&kTextEffectsRows, &kOthersRows}) {
    for (const std::string& label : *rows) {
      // Drops the three headings, which leaves 5 text rows and 8 others, 15 with the two above.
      if (label != "Text Effects" && label != "Symbol Geometry" && label != "Visualization")
        expected.push_back(label);
    }
  }
  // Collected tab by tab so far, while the All tab mixes the rows of all tabs in one sorted list.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(RowLabels(), expected);
  EXPECT_EQ(ValueOf("Pattern Text"), "km");
  EXPECT_EQ(ValueOf("Name"), "Labels");
}

}  // namespace
}  // namespace designer::testing
