// MenuMirrors: a form's menu bar (its shown top-level menus and their items, with access keys,
// shortcut text after a tab, check marks and greyed items) and popup menus asked of the person.
// A chosen item is the person's click on its menu, run by the model.
#pragma once

#include <QMenuBar>
#include <QPointer>
#include <map>
#include <optional>
#include <vector>

#include "Mirror.h"
#include "ui/Display.h"
#include "ui/Form.h"

namespace uiqt {

class MenuBarMirror {
 public:
  explicit MenuBarMirror(DisplayContext& context) : context_(context) {}
  ~MenuBarMirror() { delete bar_.data(); }
  MenuBarMirror(const MenuBarMirror&) = delete;
  MenuBarMirror& operator=(const MenuBarMirror&) = delete;

  // Brings the bar in step with the form's menus; null while the form shows none.
  QMenuBar* Sync(ui::Form& form);

 private:
  struct ItemState {
    std::string caption;
    bool enabled = true;
    bool checked = false;
    bool visible = true;
    bool operator==(const ItemState&) const = default;
  };
  struct Item {
    QAction* action = nullptr;
    ItemState shown;
  };
  void Rebuild(const std::vector<std::pair<ui::Control*, ui::Control*>>& menus);
  template <class T>
  bool Changed(T& last, const T& now) {
    if (last == now) return false;
    last = now;
    ++context_.updated;
    return true;
  }

  DisplayContext& context_;
  QPointer<QMenuBar> bar_;
  std::vector<std::pair<ui::WindowHandle, ui::WindowHandle>> structure_;
  std::map<ui::WindowHandle, Item> items_;
};

// A popup menu of the request's rows at `at` (screen pixels): the chosen row's choice, or
// nullopt inside when the person dismissed it.
std::optional<std::optional<ui::PopupChoice>> AskPopupMenu(const ui::PopupRequest& request,
                                                           QPoint at);

}  // namespace uiqt
