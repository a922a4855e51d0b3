/*
 * Turns the model's menus into Qt menus and hands the person's choices back. For the bar, Sync
 * flattens the form's menus into a list, rebuilds the Qt actions only when the handles or their
 * nesting changed, then updates actions whose caption or flags differ; clicks are queued on the
 * context, not run here. A popup keeps no state: it is built from the request, shown, and answered
 * with the choice.
 */
#include "MenuMirrors.h"

#include <QKeySequence>
#include <QMenu>

#include "ui/Menu.h"

namespace uiqt {
namespace {

// Shown menus of a container in order, each with the menu holding it (null on the bar).
void CollectMenus(ui::Control& container, ui::Control* parent,
                  std::vector<std::pair<ui::Control*, ui::Control*>>& menus) {
  for (ui::Control* child : container.Children()) {
    if (!dynamic_cast<ui::Menu*>(child)) continue;
    // A hidden top-level menu is a popup menu only; its items stay off the bar.
    if (!parent && !child->Visible()) continue;
    // A menu goes in before its own items, so Rebuild has its submenu ready when it reaches them.
    menus.emplace_back(child, parent);
    CollectMenus(*child, child, menus);
  }
}

bool IsSeparator(const std::string& caption) {
  return caption == "-";
}

// A popup row "-" followed by a title is a group heading: a divider bearing the title.
bool IsGroupHeading(const std::string& caption) {
  return caption.size() > 1 && caption.front() == '-';
}

}  // namespace

QMenuBar* MenuBarMirror::Sync(ui::Form& form) {
  std::vector<std::pair<ui::Control*, ui::Control*>> menus;
  CollectMenus(form, nullptr, menus);
  std::vector<std::pair<ui::WindowHandle, ui::WindowHandle>> structure;
  structure.reserve(menus.size());
  for (const auto& [menu, parent] : menus)
    structure.emplace_back(menu->hWnd(), parent ? parent->hWnd() : 0);
  // Must come before the loop below: Rebuild empties items_, so the new actions are compared with
  // default states and filled in.
  if (Changed(structure_, structure)) Rebuild(menus);
  for (const auto& [control, parent] : menus) {
    auto& menu = static_cast<ui::Menu&>(*control);
    Item& item = items_[menu.hWnd()];
    const ItemState state{menu.Caption(), menu.Enabled(), menu.Checked(), menu.Visible()};
    if (!item.action || !Changed(item.shown, state)) continue;
    // The text after a tab is the shortcut's, which Qt shows at the right edge.
    item.action->setText(ToQt(state.caption));
    item.action->setEnabled(state.enabled);
    // Only a checked item is checkable, so clicking an unchecked one does not make Qt set a mark
    // by itself.
    item.action->setCheckable(state.checked);
    item.action->setChecked(state.checked);
    item.action->setVisible(state.visible);
    // "Open", a tab and "Ctrl+O" give the shortcut Ctrl+O; a caption without a tab clears an
    // earlier shortcut.
    const auto tab = state.caption.find('\t');
    item.action->setShortcut(tab == std::string::npos
                                 ? QKeySequence()
                                 : QKeySequence(ToQt(state.caption.substr(tab + 1))));
  }
  return menus.empty() ? nullptr : bar_.data();
}

void MenuBarMirror::Rebuild(const std::vector<std::pair<ui::Control*, ui::Control*>>& menus) {
  if (!bar_) bar_ = new QMenuBar;
  bar_->clear();
  items_.clear();
  std::map<ui::WindowHandle, QMenu*> submenus;
  std::map<ui::WindowHandle, bool> holds;
  for (const auto& [menu, parent] : menus)
    if (parent) holds[parent->hWnd()] = true;
  for (const auto& [menu, parent] : menus) {
    const ui::WindowHandle handle = menu->hWnd();
    QWidget* into = parent ? static_cast<QWidget*>(submenus[parent->hWnd()]) : bar_.data();
    // A separator gets no submenu, so items under one are left out, and Sync skips them for want
    // of an action.
    if (!into) continue;
    QAction* action = nullptr;
    if (IsSeparator(menu->Caption()) && parent) {
      action = static_cast<QMenu*>(into)->addSeparator();
    } else if (holds[handle]) {
      auto* submenu = new QMenu(into);
      submenus[handle] = submenu;
      action = submenu->menuAction();
      into->addAction(action);
      // Opening a menu is its click, as the model raises it.
      QObject::connect(submenu, &QMenu::aboutToShow, [this, handle] {
        if (!context_.Syncing())
          context_.Queue(handle, [](ui::Control& control) { control.UserClick(); });
      });
    } else {
      action = new QAction(into);
      into->addAction(action);
      // The handler keeps the handle, not the control; the queued action is given the control when
      // it runs.
      QObject::connect(action, &QAction::triggered, [this, handle] {
        if (!context_.Syncing())
          context_.Queue(handle, [](ui::Control& control) { control.UserClick(); });
      });
    }
    items_[handle].action = action;
  }
}

std::optional<std::optional<ui::PopupChoice>> AskPopupMenu(const ui::PopupRequest& request,
                                                           QPoint at) {
  QMenu root;
  std::vector<QMenu*> submenus(request.rows.size(), nullptr);
  std::vector<bool> holds(request.rows.size(), false);
  // A row beyond the given states counts as a plain top-level row whose choice is its position
  // from one: row 0 gives 1.
  auto stateOf = [&](size_t row) {
    return row < request.states.size()
               ? request.states[row]
               : ui::PopupRowState{static_cast<int32_t>(row + 1), -1, true, false, true};
  };
  for (size_t row = 0; row < request.rows.size(); ++row) {
    const int32_t parent = stateOf(row).parent;
    if (parent >= 0 && static_cast<size_t>(parent) < holds.size()) holds[parent] = true;
  }
  for (size_t row = 0; row < request.rows.size(); ++row) {
    const ui::PopupRowState state = stateOf(row);
    QMenu* into = &root;
    if (state.parent >= 0) {
      // A parent must precede its rows. With "Sort" at row 0 and "By name" naming parent 0, the
      // first pass marks row 0 as holding rows, so it becomes a submenu and row 1 goes into it.
      // Rows under a hidden parent, a separator or a heading find null here and are dropped.
      into = static_cast<size_t>(state.parent) < submenus.size() ? submenus[state.parent] : nullptr;
      if (!into) continue;
    }
    const std::string& caption = request.rows[row];
    if (!state.visible) continue;
    if (caption.empty() || IsSeparator(caption)) {
      into->addSeparator();
    } else if (IsGroupHeading(caption)) {
      into->addSection(ToQt(caption.substr(1)));
    } else if (holds[row]) {
      submenus[row] = into->addMenu(ToQt(caption));
      submenus[row]->setEnabled(state.enabled);
    } else {
      QAction* action = into->addAction(ToQt(caption));
      action->setEnabled(state.enabled);
      action->setCheckable(state.checked);
      action->setChecked(state.checked);
      // Only these rows carry data, which is how the end of the function tells a choice from
      // anything else.
      action->setData(state.choice);
    }
  }
  QAction* chosen = root.exec(at);
  // The outer optional is filled even on dismissal; a bare nullopt would empty it instead of the
  // inner one.
  if (!chosen || !chosen->data().isValid()) return std::optional<ui::PopupChoice>();
  return std::optional<ui::PopupChoice>(ui::PopupChoice(chosen->data().toInt()));
}

}  // namespace uiqt
