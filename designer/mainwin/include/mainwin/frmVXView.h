// frmVXView: a diagram view window, the child of the main window in which the outside project
// draws one view. The application object makes one whenever the project asks for a view window,
// keeps it in mcolViews under the view's name and unloads it when the project closes the view.
// The window takes the activation on a mouse press, writes the mouse position in screen and
// user-space coordinates to the main window's status bar and, when the user closes it, closes
// the matching view.
#pragma once

#include <memory>
#include <string>

#include "ui/Form.h"

namespace designer {

class frmVXView : public ui::Form {
 public:
  frmVXView();

  // True when the application object unloads the window itself: the view is closed already.
  void SetUnloadByVXO(bool value) { unloadByVXO_ = value; }
  bool UnloadByVXO() const { return unloadByVXO_; }

 private:
  // `x`, `y`: the mouse in the window's pixels.
  void Form_MouseMove(float x, float y);
  void Form_Unload();
  // Closes the active view when this window shows it (by its caption, else its name).
  bool CloseActiveViewOfThisWindow();
  // Closes the open view whose window in mcolViews is this one.
  void CloseListedViewOfThisWindow();

  bool unloadByVXO_ = false;
};

// A new diagram view window captioned and tagged with the view's name, shown modeless.
std::shared_ptr<frmVXView> OpenViewWindow(const std::string& viewName, const std::string& viewKey);

}  // namespace designer
