/*
 * Builds a box title of the form "text (place)" from a resource string, and shows a failure's
 * message under a given title.
 */
#include "foundation/FailureBox.h"

#include "foundation/StringService.h"
#include "ui/MessageBox.h"

namespace designer {

std::string FailureTitle(LONG titleId, const std::string& where) {
  return GetResString(titleId) + " (" + where + ")";
}

void ShowFailureBox(const std::exception& failure, const std::string& title) {
  ui::MsgBox(failure.what(), ui::vbExclamation, title);
}

}  // namespace designer
