// CSaveToStyleDlg: "Save Symbol to Style" (dialog 2074), which asks for the name and category
// of a new style item, each at most 32 characters.
#pragma once

#include <string>

#include "morrow/HelpDialog.h"

namespace symbology {

class CSaveToStyleDlg : public morrow::CHelpDialog {
 public:
  static constexpr int kMaxChars = 32;

  explicit CSaveToStyleDlg(win::HWND parent);

  void DoDataExchange(ui::DataExchange& exchange) override;

  const std::string& Name() const { return name_; }
  const std::string& Category() const { return category_; }

 private:
  std::string name_;
  std::string category_;
};

}  // namespace symbology
