// GridPanelTest: a panel of label and value rows in the project editor test host, read and
// edited as the user does: tabs clicked, value cells entered, texts typed and list entries
// chosen, committed by the grid controller.
#pragma once

#include <string>
#include <vector>

#include "com/FailureInjection.h"
#include "grid/ControlManager.h"
#include "grid/VexloUtils.h"
#include "panels/testing/PanelTest.h"
#include "ui/ComboBox.h"
#include "ui/Constants.h"
#include "ui/HFlexGrid.h"
#include "ui/Recorder.h"
#include "ui/TabStrip.h"
#include "ui/TextBox.h"
#include "ui/UnicodeTextBox.h"

namespace designer::testing {

class GridPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    VexloUtils::LoadEffectValueLabels();
  }
  void TearDown() override {
    com::testing::ClearFailures();
    PanelTest::TearDown();
  }

  void SelectTab(const std::string& key) {
    ASSERT_TRUE(host->m_infTabStrip.UserClickTab(host->m_infTabStrip.TabList().Item(key)));
  }
  std::string SelectedTab() const {
    const ui::Tab* selected = host->m_infTabStrip.SelectedItem();
    return selected ? selected->Key() : std::string("(none)");
  }
  // The tabs' keys; each caption equals its key.
  std::vector<std::string> Tabs() const {
    std::vector<std::string> keys;
    for (const auto& tab : host->m_infTabStrip.TabList()) {
      EXPECT_EQ(tab->Key(), tab->Caption());
      keys.push_back(tab->Key());
    }
    return keys;
  }
  ui::HFlexGrid& Grid() { return host->m_infHFGrid; }
  // Column 0 of every row.
  std::vector<std::string> RowLabels() {
    std::vector<std::string> labels;
    for (int32_t row = 0; row < Grid().Rows(); ++row) labels.push_back(Grid().TextMatrix(row, 0));
    return labels;
  }
  // Column 1 of the row labelled `label`; "(no row)" without one.
  std::string ValueOf(const std::string& label) {
    const int32_t row = host->CtrlManager()->GetRow(label);
    return row < 0 ? std::string("(no row)") : Grid().TextMatrix(row, 1);
  }
  // Enters the value cell of the row labelled `label` as the user does, from another row so that
  // the panel floats the row's editor again.
  void Enter(const std::string& label) {
    const int32_t row = host->CtrlManager()->GetRow(label);
    ASSERT_GE(row, 0) << label;
    ASSERT_TRUE(Grid().UserClickCell(row == 0 ? 1 : 0, 1));
    ASSERT_TRUE(Grid().UserClickCell(row, 1));
  }
  // Enters the row, puts `text` into its text box and leaves the box, which commits a changed
  // text.
  void TypeInto(const std::string& label, const std::string& text) {
    ASSERT_NO_FATAL_FAILURE(Enter(label));
    if (host->m_infTxtBoxU.Visible()) {
      host->m_infTxtBoxU.SetText(text);
      ASSERT_TRUE(host->m_infTxtBoxU.UserPressKey(ui::vbKeyReturn));
      return;
    }
    ASSERT_TRUE(host->m_infTxtBox.Visible()) << label;
    host->m_infTxtBox.SetText(text);
    ASSERT_TRUE(host->m_infTxtBox.UserPressKey(ui::vbKeyReturn));
    ASSERT_TRUE(Grid().UserFocus());
  }
  // Enters the row and picks `entry` in its list ("" not listed: no entry), which commits an
  // entry other than the cell's.
  void Choose(const std::string& label, const std::string& entry) {
    ASSERT_NO_FATAL_FAILURE(Enter(label));
    ui::ComboBox& list = host->m_infCombo;
    ASSERT_TRUE(list.Visible()) << label;
    for (int32_t index = 0; index < list.ListCount(); ++index) {
      if (list.List(index) == entry) {
        ASSERT_TRUE(list.UserSelect(index));
        return;
      }
    }
    ASSERT_TRUE(entry.empty()) << entry << " is not listed for " << label;
    list.SetListIndex(-1);
  }
  // The message boxes shown, as "title: text".
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : ui::Records().messageBoxes)
      texts.push_back(box.title + ": " + box.prompt);
    return texts;
  }
};

}  // namespace designer::testing
