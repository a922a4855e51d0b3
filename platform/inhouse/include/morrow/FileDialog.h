// QwFileDialog: the library's file dialog, answered by the user script (an open-file answer,
// or a cancel) and recorded with the toolkit's file dialogs. Without the open flag it is the
// save dialog. The profile section and the default extension are the callers' arguments; the
// script's answer is the path whatever they say.
#pragma once

#include <cstdint>
#include <string>

#include "win/Types.h"
#include "win/WindowMessages.h"

namespace morrow {

class QwFileDialog {
 public:
  // `filter` is "description|pattern|...|" as the string tables hold it.
  QwFileDialog(std::string profile, bool open, std::string defaultExtension, std::string fileName,
               win::DWORD flags, std::string filter, win::HWND parent = 0);

  void SetInitialDirectory(std::string folder) { initialDirectory_ = std::move(folder); }
  void SetTitle(std::string title) { title_ = std::move(title); }

  // IDOK (1) with a chosen file, else IDCANCEL (2).
  intptr_t DoModal();
  // The chosen path; "" before a choice.
  const std::string& GetPathName() const { return path_; }
  // The chosen file's name without its folder.
  std::string GetFileName() const;
  // The chosen file's extension without the dot ("" when it has none).
  std::string GetFileExt() const;

 private:
  bool open_;
  std::string fileName_;
  win::DWORD flags_;
  std::string filter_;
  win::HWND parent_;
  std::string initialDirectory_;
  std::string title_;
  std::string path_;
};

}  // namespace morrow
