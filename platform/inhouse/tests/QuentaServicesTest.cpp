// The core library's small services: object creation, the message box, fonts, dialogs and
// file paths.
#include <gtest/gtest.h>

#include "com/ClassDeclaration.h"
#include "com/ClassRegistry.h"
#include "quenta/DialogControls.h"
#include "quenta/FileSystemPath.h"
#include "quenta/FontSupport.h"
#include "quenta/ObjectCreation.h"
#include "quenta/QwMessageBox.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Recorder.h"
#include "ui/TextBox.h"
#include "ui/testing/ScopedToolkit.h"

namespace quenta {
namespace {

// ICounter declares no methods; creation needs only an interface id that differs from IUnknown's
// and the Release inherited from it.
struct ICounter : IUnknown {
  COM_INTERFACE_ID("{6B0E5A50-2C1D-4E7F-9A31-000000000001}");
};

class Counter : public com::ComObject<ICounter> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{6B0E5A50-2C1D-4E7F-9A31-000000000000}");
};

// Creation is asked for by class id, so the class must be registered first. Both context values, 7
// and 23, have to reach the same registered class and hand out an interface pointer.
TEST(QuentaServicesTest, creates_like_cocreateinstance_in_both_contexts) {
  com::RegisterClass(com::ClassInfoOf<Counter>());
  for (DWORD context : {DWORD{7}, DWORD{23}}) {
    ICounter* counter = nullptr;
    ASSERT_EQ(QwCreateInstance(Counter::kClsid, nullptr, context, ICounter::kIid,
                               reinterpret_cast<void**>(&counter)),
              S_OK);
    ASSERT_NE(counter, nullptr);
    // The raw pointer owns the reference it was given, so each round of the loop has to release
    // its own object.
    counter->Release();
  }
  // Takes the class out again so that it does not stay registered for tests that run later in the
  // process.
  com::RevokeClass(Counter::kClsid);
  // A non-null start value shows that the failing call itself sets the output to null; with a null
  // start the last check would prove nothing.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(QwCreateInstance(GUID{0x0BADC1A5}, nullptr, 23, IUnknown::kIid, &object),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(object, nullptr);
}

TEST(QuentaServicesTest, message_box_is_recorded_with_owner_text_and_caption) {
  ui::testing::ScopedToolkit toolkit;
  QwMessageBox(0x42, "The bitmap contains more then 256 colors.", "Picture Fill Symbol", 0);
  // Stops the test when the count is wrong, because the next line binds a reference to element 0.
  ASSERT_EQ(ui::Records().messageBoxes.size(), 1u);
  const ui::MessageBoxRecord& box = ui::Records().messageBoxes[0];
  EXPECT_EQ(box.owner, 0x42);
  EXPECT_EQ(box.prompt, "The bitmap contains more then 256 colors.");
  EXPECT_EQ(box.title, "Picture Fill Symbol");
  EXPECT_EQ(box.icon, 0);
}

TEST(QuentaServicesTest, cjk_rotation_answers_for_the_east_asian_character_sets) {
  win::LOGFONTW font;
  for (win::BYTE charset :
       {SHIFTJIS_CHARSET, HANGUL_CHARSET, JOHAB_CHARSET, GB2312_CHARSET, CHINESEBIG5_CHARSET}) {
    font.lfCharSet = charset;
    EXPECT_TRUE(IsFontSupportCJKRotation(font)) << int{charset};
  }
  for (win::BYTE charset : {0, 1, 2, 161, 177, 178, 204}) {
    font.lfCharSet = charset;
    EXPECT_FALSE(IsFontSupportCJKRotation(font)) << int{charset};
  }
}

// The nested text box has the frame as its parent, not the form, so disabling only the form's
// direct children would miss it. The form itself has to stay enabled.
TEST(QuentaServicesTest, disabling_a_dialog_reaches_controls_inside_frames) {
  ui::testing::ScopedToolkit toolkit;
  ui::Form form("frmEditor");
  ui::TextBox direct(form, "txtSize");
  ui::Frame frame(form, "fraGroup");
  ui::TextBox nested(frame, "txtAngle");
  DisableAllDialogControls(form.hWnd());
  EXPECT_FALSE(direct.Enabled());
  EXPECT_FALSE(frame.Enabled());
  EXPECT_FALSE(nested.Enabled());
  EXPECT_TRUE(form.Enabled());
}

TEST(QuentaServicesTest, file_part_of_a_path) {
  struct Case {
    const char* path;
    const char* file;
  };
  // Both separators count, a bare name is returned whole, and a path that ends in a separator has
  // an empty file part.
  for (const Case& c : {Case{"C:\\Program Files\\Ovra\\bin\\Palettra.dll", "Palettra.dll"},
                        Case{"/opt/ovra/lib/libRendula.so", "libRendula.so"},
                        Case{"Palettra.dll", "Palettra.dll"}, Case{"C:\\bin\\", ""}})
    EXPECT_EQ(FileSystemPath(c.path).GetFile(), c.file) << c.path;
  // The old text makes a missing write visible. The path without short names comes back unchanged
  // with true; the empty path gives false and still overwrites the output with an empty string.
  std::string longPath = "stale";
  EXPECT_TRUE(QwConvertShort2LongNames("/opt/ovra/lib/libRendula.so", longPath));
  EXPECT_EQ(longPath, "/opt/ovra/lib/libRendula.so");
  EXPECT_FALSE(QwConvertShort2LongNames("", longPath));
  EXPECT_EQ(longPath, "");
}

}  // namespace
}  // namespace quenta
