/*
 * Checks how the prompt of an error box is put together from a caller's text and the thread's
 * error, and when no box is shown at all. The boxes are not looked at on screen but read from
 * ui::Records(). That record and the thread's error slot are shared state, so both are cleared
 * before a case starts.
 */
#include "survey/common/ErrorMessage.h"

#include <gtest/gtest.h>

#include <string>

#include "com/ErrorInfo.h"
#include "survey/common/ErrorInformation.h"
#include "ui/Application.h"
#include "ui/MessageBox.h"
#include "ui/Recorder.h"

namespace {

constexpr IID kIid = com::GuidLiteral("{0B6B2C44-6E1A-4F0B-9C7E-3D0E5A1F2B01}");

class ErrorMessage : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::App().Reset();
    SetErrorInfo(0, nullptr);
  }
  void TearDown() override {
    ui::App().Reset();
    SetErrorInfo(0, nullptr);
  }
  // Passed to the calls under test along with the ids 8100 and 8102, whose texts come back as
  // prompt and title.
  win::HMODULE module_ = win::GetModuleHandle("SurveyCommonTest");
};

TEST_F(ErrorMessage, text_and_thread_error_make_the_message) {
  struct Case {
    const char* name;
    com::Bstr text;
    const char* threadError;  // null: none
    bool withErrorInfo;
    const char* shown;  // null: no box
    bool errorLeft;
  };
  // Text and description are joined by a line feed. An error is taken from the thread when the
  // flag is set, even if its empty description leaves nothing to show.
  const Case cases[] = {
      {"text and description", "A", "B", true, "A\nB", false},
      {"description alone", nullptr, "B", true, "B", false},
      {"empty description, no text: nothing, error taken", nullptr, "", true, nullptr, false},
      {"text without the flag leaves the error", "A", "B", false, "A", true},
      {"no text, no error", nullptr, nullptr, true, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The loop needs its own reset, because SetUp runs once and the size check expects exactly one
    // box per case.
    ui::App().Reset();
    SetErrorInfo(0, nullptr);
    // Tests the pointer, not the text: "" still sets an error, one with an empty description.
    if (c.threadError) survey::ReportError(E_FAIL, "src", kIid, c.threadError);
    survey::ShowErrorMessage(module_, c.text, 8102, c.withErrorInfo);
    const auto& boxes = ui::Records().messageBoxes;
    if (c.shown) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].prompt, c.shown);
      EXPECT_EQ(boxes[0].title, "Unable to check the workspace");
      EXPECT_EQ(boxes[0].buttons, ui::vbOKOnly);
    } else {
      EXPECT_TRUE(boxes.empty());
    }
    com::ComPtr<IErrorInfo> left;
    GetErrorInfo(0, left.ReleaseAndGetAddressOf());
    EXPECT_EQ(static_cast<bool>(left), c.errorLeft);
  }
}

TEST_F(ErrorMessage, texts_by_id_and_an_untitled_box) {
  survey::ShowErrorMessageById(module_, 8100, 0, false);
  ASSERT_EQ(ui::Records().messageBoxes.size(), 1u);
  EXPECT_EQ(ui::Records().messageBoxes[0].prompt, "The point has no coordinate.");
  EXPECT_EQ(ui::Records().messageBoxes[0].title, "");
  // Prompt id 0 gives no text, and a title alone opens no box, so the count stays at the 1 from
  // the first call.
  survey::ShowErrorMessageById(module_, 0, 8102, false);
  EXPECT_EQ(ui::Records().messageBoxes.size(), 1u);
}

}  // namespace
