// OwnerDrawnItems: the class library's face of owner-drawn controls (buttons, list boxes and
// combo boxes). The control sends WM_DRAWITEM, WM_MEASUREITEM and WM_DELETEITEM to its
// container; a container that does not answer them itself hands them back to the control (the
// class library's reflection), which runs these members.
#pragma once

#include <optional>

#include "win/Painting.h"

namespace ui {

class Control;

class OwnerDrawnItems {
 public:
  // Draws the item; nothing by default.
  virtual void DrawItem(const win::DRAWITEMSTRUCT& item);
  // May change the proposed item height; keeps it by default.
  virtual void MeasureItem(win::MEASUREITEMSTRUCT& item);
  // An item leaves the control; nothing by default.
  virtual void DeleteItem(const win::DELETEITEMSTRUCT& item);
  // The reflected WM_DRAWITEM: DrawItem (a check list box draws its check box first).
  virtual void PreDrawItem(const win::DRAWITEMSTRUCT& item) { DrawItem(item); }

 protected:
  OwnerDrawnItems() = default;
  virtual ~OwnerDrawnItems() = default;
};

// The default handling of WM_DRAWITEM, WM_MEASUREITEM, WM_DELETEITEM and WM_VKEYTOITEM from a
// child of `container`: the child's own member answers; nothing for other messages or windows.
// A dialog handler that draws some items itself leaves the others to it.
std::optional<win::LRESULT> ReflectToChild(Control& container, win::UINT message,
                                           win::WPARAM wParam, win::LPARAM lParam);

}  // namespace ui
