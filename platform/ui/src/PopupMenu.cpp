/*
 * Holds a menu as a flat list of rows with indexes from 1, each naming its parent row or 0 for the
 * top level. ShowPopupMenu hands the rows to TakePopupAnswer, matches the answer to a row that can
 * be chosen, records the outcome and raises the events.
 */
#include "ui/PopupMenu.h"

#include "ui/Display.h"
#include "ui/Errors.h"
#include "ui/EventDispatch.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"
#include "win/Text.h"

namespace ui {

PopupMenu::PopupMenu(Control& container, std::string name) : Control(container, std::move(name)) {
  SetVisible(false);
  SetTabStop(false);
}

int32_t PopupMenu::AddItem(std::string caption, std::string helpText, int32_t, int32_t parentIndex,
                           int32_t image, bool checked, bool enabled, com::Variant itemData,
                           std::string statusText, std::string key) {
  // Called for its bounds check alone. A parent must already exist, so parent indexes are lower
  // than their children's and the upward walk in Choosable ends.
  if (parentIndex != 0) Row(parentIndex);
  MenuRow row;
  row.caption = std::move(caption);
  row.helpText = std::move(helpText);
  row.parent = parentIndex;
  row.image = image;
  row.checked = checked;
  row.enabled = enabled;
  row.itemData = std::move(itemData);
  row.statusText = std::move(statusText);
  row.key = std::move(key);
  rows_.push_back(std::move(row));
  return Count();
}

PopupMenu::MenuRow& PopupMenu::Row(int32_t index) {
  if (index < 1 || index > Count()) ThrowUiError(UiError::IndexOutOfBounds, Name());
  return rows_[static_cast<size_t>(index - 1)];
}

const PopupMenu::MenuRow& PopupMenu::Row(int32_t index) const {
  if (index < 1 || index > Count()) ThrowUiError(UiError::IndexOutOfBounds, Name());
  return rows_[static_cast<size_t>(index - 1)];
}

int32_t PopupMenu::IndexForKey(std::string_view key) const {
  // Without this, an empty key would match the first row that has no key.
  if (key.empty()) return 0;
  for (int32_t i = 1; i <= Count(); ++i) {
    if (win::EqualsNoCase(Row(i).key, key)) return i;
  }
  return 0;
}

int32_t PopupMenu::RowForKey(std::string_view key) const {
  int32_t index = IndexForKey(key);
  if (index == 0) ThrowUiError(UiError::ElementNotFound, Name());
  return index;
}

const com::Variant& PopupMenu::ItemDataForKey(std::string_view key) const {
  return Row(RowForKey(key)).itemData;
}

// A row can be chosen if it has no children and if it and its ancestors are visible, enabled and
// not separators.
bool PopupMenu::Choosable(int32_t index) const {
  for (const MenuRow& row : rows_) {
    if (row.parent == index) return false;
  }
  for (int32_t at = index; at != 0; at = Row(at).parent) {
    const MenuRow& row = Row(at);
    if (!row.visible || !row.enabled || row.caption == "-") return false;
  }
  return true;
}

int32_t PopupMenu::ShowPopupMenu(int32_t x, int32_t y) {
  PopupRecord record;
  record.menu = Name();
  record.x = x;
  record.y = y;
  PopupRequest request{record.menu, {}, x, y, {}};
  for (int32_t i = 1; i <= Count(); ++i) {
    const MenuRow& row = Row(i);
    request.rows.push_back(row.caption);
    // The row's own index counts from 1 but the parent's from 0: a top-level row gets -1, a child
    // of row 1 gets 0.
    request.states.push_back({i, row.parent - 1, row.enabled, row.checked, row.visible});
  }
  if (auto answer = TakePopupAnswer(request)) {
    record.answered = true;
    if (*answer) {
      // A match that cannot be chosen is passed over, so a later row with the same caption can
      // still win.
      for (int32_t i = 1; i <= Count() && record.chosen == 0; ++i) {
        const MenuRow& row = Row(i);
        if (ChoiceMatches(**answer, i, row.key, row.caption) && Choosable(i)) {
          record.chosen = i;
          record.chosenCaption = row.caption;
        }
      }
    }
  }
  // Stored before the events, so a menu opened by a handler is recorded after this one.
  Records().popups.push_back(record);
  if (record.chosen != 0) {
    Raise(OnItemHighlight, record.chosen, true, false);
    Raise(OnItemClick, record.chosen);
  }
  return record.chosen;
}

void PopupMenu::RaiseClick(std::string_view key) {
  Raise(OnItemClick, RowForKey(key));
}

}  // namespace ui
