/*
 * Checks the file dialog wrapper without showing a window. Each test queues what the user would
 * answer, runs DoModal and reads the chosen path back. The toolkit's records show what the wrapper
 * asked for.
 */
#include <gtest/gtest.h>

#include "morrow/FileDialog.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"
#include "ui/testing/ScopedToolkit.h"

namespace morrow {
namespace {

// Text and pattern alternate between bars, and the doubled bar ends the list, so this string makes
// two filters.
constexpr const char* kPictureFilter = "Bitmaps (*.bmp)|*.bmp|Enhanced Metafiles (*.Emf)|*.emf||";

TEST(FileDialogTest, answered_by_the_script_with_path_and_extension) {
  ui::testing::ScopedToolkit toolkit;
  ui::Script().QueueOpenFileAnswer("C:\\Pictures\\logo.BMP");
  QwFileDialog dialog("", true, "", "", 0x21000, kPictureFilter);
  // Differs from the folder of the queued answer, so the request and the result can't be mixed up.
  dialog.SetInitialDirectory("D:\\Styles\\Pictures");
  ASSERT_EQ(dialog.DoModal(), 1);
  EXPECT_EQ(dialog.GetPathName(), "C:\\Pictures\\logo.BMP");
  EXPECT_EQ(dialog.GetFileName(), "logo.BMP");
  EXPECT_EQ(dialog.GetFileExt(), "BMP");

  ASSERT_EQ(ui::Records().openFileDialogs.size(), 1u);
  const ui::OpenFileRequest& request = ui::Records().openFileDialogs[0].request;
  EXPECT_EQ(request.initialDirectory, "D:\\Styles\\Pictures");
  EXPECT_EQ(request.flags, 0x21000);
  EXPECT_EQ(request.filters,
            (std::vector<ui::FileFilter>{{"Bitmaps (*.bmp)", "*.bmp"},
                                         {"Enhanced Metafiles (*.Emf)", "*.emf"}}));
}

TEST(FileDialogTest, a_cancel_or_no_answer_is_not_ok) {
  ui::testing::ScopedToolkit toolkit;
  ui::Script().QueueOpenFileAnswer(std::nullopt);
  QwFileDialog cancelled("StyleReferencesDialog", true, ".style", "", 0x81000,
                         "Ovra Style Set Files (*.style)|*.style|");
  EXPECT_NE(cancelled.DoModal(), 1);
  EXPECT_EQ(cancelled.GetPathName(), "");
  // Nothing is queued for this dialog, and that counts like a cancel, not like an accepted empty
  // path.
  QwFileDialog unanswered("", true, "", "", 0, kPictureFilter);
  EXPECT_NE(unanswered.DoModal(), 1);
}

TEST(FileDialogTest, a_file_without_extension_has_none) {
  ui::testing::ScopedToolkit toolkit;
  // The only dot stands in a folder name. Searching the whole path for the last dot would give
  // "0/README", so only the part after the last slash may count.
  ui::Script().QueueOpenFileAnswer("/styles/v1.0/README");
  QwFileDialog dialog("", true, "", "", 0, kPictureFilter);
  ASSERT_EQ(dialog.DoModal(), 1);
  EXPECT_EQ(dialog.GetFileExt(), "");
}

}  // namespace
}  // namespace morrow
