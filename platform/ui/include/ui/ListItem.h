// ListItem: a row of a list view: its text, sub-items (1-based, one per further column), key,
// tag, check mark and small icon. Top, Left and Height come from the list view's layout.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/KeyedList.h"

namespace ui {

class ListView;

// A sub-item: the text of an item in a further column, which can carry a key and its own bold.
class ListSubItem : public KeyedItem {
 public:
  explicit ListSubItem(std::string text) : text_(std::move(text)) {}
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  bool Bold() const { return bold_; }
  void SetBold(bool value) { bold_ = value; }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int32_t ForeColor() const { return foreColor_; }
  void SetForeColor(int32_t color) { foreColor_ = color; }

 private:
  std::string text_;
  bool bold_ = false;
  std::string tag_;
  int32_t foreColor_ = 0;
};

class ListItem : public KeyedItem {
 public:
  ListItem(ListView& owner, std::string text)
      : owner_(&owner), text_(std::move(text)), subItems_("ListSubItems") {}

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  // Set by code: no ItemCheck.
  bool Checked() const { return checked_; }
  void SetChecked(bool checked) { checked_ = checked; }
  bool Selected() const;
  void SetSelected(bool selected);
  bool Ghosted() const { return ghosted_; }
  void SetGhosted(bool value) { ghosted_ = value; }
  bool Bold() const { return bold_; }
  void SetBold(bool value) { bold_ = value; }
  const std::string& SmallIcon() const { return smallIcon_; }
  void SetSmallIcon(std::string icon) { smallIcon_ = std::move(icon); }
  const std::string& Icon() const { return icon_; }
  void SetIcon(std::string icon) { icon_ = std::move(icon); }
  const std::string& ToolTipText() const { return toolTipText_; }
  void SetToolTipText(std::string text) { toolTipText_ = std::move(text); }
  // An image the list asks its parent for (LVN_GETDISPINFO) whenever it draws the item.
  bool ImageCallback() const { return imageCallback_; }
  void SetImageCallback(bool value) { imageCallback_ = value; }
  // The item's data, as its notifications carry it (an owned object, a number).
  intptr_t Data() const { return data_; }
  void SetData(intptr_t data) { data_ = data; }

  // Sub-item 1 is the second column. Outside 1 .. columns - 1 fails (error 380); a sub-item
  // never set reads "".
  std::string SubItems(int32_t index) const;
  void SetSubItems(int32_t index, std::string text);
  // The sub-items as objects (position n is sub-item n), by position or key.
  KeyedList<ListSubItem>& ListSubItems() { return subItems_; }
  const KeyedList<ListSubItem>& ListSubItems() const { return subItems_; }
  // Adds a sub-item at `index` (0: after the last), as ListSubItems.Add does on Windows.
  ListSubItem& AddSubItem(int32_t index, std::string key, std::string text);

  int32_t Left() const;
  int32_t Top() const;
  int32_t Width() const;
  int32_t Height() const;
  // Scrolls the list so that the item is in view.
  void EnsureVisible();

 private:
  void CheckSubItemIndex(int32_t index) const;

  ListView* owner_;
  std::string text_;
  std::string tag_;
  bool checked_ = false;
  bool ghosted_ = false;
  bool bold_ = false;
  std::string smallIcon_;
  std::string icon_;
  std::string toolTipText_;
  bool imageCallback_ = false;
  intptr_t data_ = 0;
  KeyedList<ListSubItem> subItems_;
};

}  // namespace ui
