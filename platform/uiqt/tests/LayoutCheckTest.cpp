// The layout check finds what a person sees wrong, and only that.
#include <string>
#include <vector>

#include "QtDisplayTest.h"
#include "ui/CheckBox.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/MessagePump.h"
#include "uiqt/testing/LayoutCheck.h"

namespace layout_check_test {

class LayoutCheckTest : public QtDisplayTest {
 protected:
  std::vector<std::string> Findings() {
    form_.Show();
    ui::SyncDisplay();
    return uiqt::testing::LayoutFindings(form_, Display());
  }
  ui::Form form_{"frmLayout"};
};

TEST_F(LayoutCheckTest, a_window_laid_out_with_room_has_no_findings) {
  form_.Move(0, 0, 6000, 4000);
  ui::Frame frame{form_, "fraOptions", "Options"};
  frame.Move(120, 120, 5000, 2000);
  ui::CheckBox title{form_, "chkUse", "Use"};
  title.Move(240, 60, 1200, 255);
  ui::Label label{form_, "lblName", "Name"};
  label.Move(240, 600, 1500, 255);
  ui::CommandButton ok{form_, "cmdOK"};
  ok.SetCaption("OK");
  ok.Move(240, 2400, 1200, 375);
  EXPECT_EQ(Findings(), std::vector<std::string>{});
}

TEST_F(LayoutCheckTest, finds_cut_text_overlapping_siblings_and_controls_outside) {
  form_.Move(0, 0, 3000, 2000);
  ui::Label label{form_, "lblLong", "Limit number of features returned to"};
  label.Move(120, 120, 600, 255);
  ui::CommandButton yes{form_, "cmdYes"};
  yes.SetCaption("Yes");
  yes.Move(600, 120, 900, 375);
  ui::CommandButton no{form_, "cmdNo"};
  no.SetCaption("No");
  no.Move(1800, 1800, 900, 375);
  const std::vector<std::string> findings = Findings();
  ASSERT_EQ(findings.size(), 3u) << ::testing::PrintToString(findings);
  EXPECT_EQ(findings[0].rfind("lblLong: text cut", 0), 0u) << findings[0];
  EXPECT_EQ(findings[1].rfind("lblLong overlaps cmdYes", 0), 0u) << findings[1];
  EXPECT_EQ(findings[2].rfind("cmdNo: outside its window", 0), 0u) << findings[2];
}

}  // namespace layout_check_test
