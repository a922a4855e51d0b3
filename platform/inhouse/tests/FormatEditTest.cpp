/*
 * Checks the numeric text box helper and the data exchange for numbers with text around them.
 * CFormatEdit attaches to an existing box and then filters what the user types, while
 * DDX_OVRA_CustomText moves a double between a dialog member and its box. UpdateData(false) writes
 * to the box and UpdateData(true) reads from it.
 */
#include <gtest/gtest.h>

#include "TestResources.h"
#include "sheda/CustomText.h"
#include "sheda/FormatEdit.h"
#include "ui/Dialog.h"
#include "ui/UserScript.h"
#include "ui/testing/ScopedToolkit.h"

namespace sheda {
namespace {

class ExchangeDialog : public ui::Dialog {
 public:
  ExchangeDialog() : ui::Dialog(inhouse::testing::TestModule(), inhouse::testing::kHelpDialog) {}
  void DoDataExchange(ui::DataExchange& exchange) override {
    DDX_OVRA_CustomText(exchange, 101, angle);
  }
  double angle = 0;
};

class FormatEditTest : public ::testing::Test {
 protected:
  ui::testing::ScopedToolkit toolkit_;
  ExchangeDialog dialog_;
};

TEST_F(FormatEditTest, holds_a_number_once_attached) {
  ui::TextBox& box = dialog_.ItemAs<ui::TextBox>(101);
  box.SetText("");
  CFormatEdit edit;
  edit.Attach(box);
  // An empty box is filled with 0 on Attach, whereas a number already there is left as it is.
  EXPECT_EQ(box.Text(), "0");
  box.SetText("12.5");
  CFormatEdit again;
  again.Attach(box);
  EXPECT_EQ(box.Text(), "12.5");
}

TEST_F(FormatEditTest, typing_keeps_to_the_restrictions) {
  ui::TextBox& box = dialog_.ItemAs<ui::TextBox>(101);
  CFormatEdit edit;
  edit.Attach(box);
  edit.SetAllowNegative(false);
  edit.SetAllowDecimals(false);
  ui::Script().QueueAction(dialog_.Name(), [&](ui::Form&) {
    box.SetText("");
    box.UserFocus();
    // With both restrictions on, the minus, the letter and the point are dropped one by one and
    // the digits 1, 2 and 5 remain.
    box.UserType("-1x2.5");
    EXPECT_EQ(box.Text(), "125");
    edit.SetAllowNegative(true);
    edit.SetAllowDecimals(true);
    box.SetText("");
    // The leading minus and the first point are kept; the second point and the trailing minus are
    // dropped, which leaves -1.25.
    box.UserType("-1.2.5-");
    EXPECT_EQ(box.Text(), "-1.25");
    box.SetText("-");
    // Moving the focus away completes the entry, and a lone minus, which is no number, becomes 0.
    dialog_.Item(104)->UserFocus();
    EXPECT_EQ(box.Text(), "0");
  });
  dialog_.DoModal();
  // The checks above run only inside the queued action, so an empty script proves that they did
  // run.
  EXPECT_TRUE(ui::Script().Empty());
}

TEST_F(FormatEditTest, custom_text_exchanges_the_number_as_shown) {
  dialog_.angle = 45.5;
  dialog_.UpdateData(false);
  EXPECT_EQ(dialog_.ItemAs<ui::TextBox>(101).Text(), "45.5000");
  // Reading stops at the first character that doesn't belong to the number, so the unit is
  // ignored.
  dialog_.ItemAs<ui::TextBox>(101).SetText("-12.25deg");
  ASSERT_TRUE(dialog_.UpdateData(true));
  EXPECT_EQ(dialog_.angle, -12.25);
}

}  // namespace
}  // namespace sheda
