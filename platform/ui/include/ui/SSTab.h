// SSTab: a tabbed dialog: a fixed number of tabs, each holding controls (placed with
// PlaceOnTab; tab 0 by default). Only the current tab's controls are shown. Changing Tab, by
// the user or by code, raises Click with the previous tab.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/Control.h"

namespace ui {

class SSTab : public Control {
 public:
  SSTab(Control& container, std::string name, int16_t tabs = 3);

  std::string_view ClassName() const override { return "SSTab"; }
  bool CanHaveFocus() const override { return true; }

  int16_t Tabs() const { return static_cast<int16_t>(pages_.size()); }
  void SetTabs(int16_t count);
  // The current tab, 0-based; out of range fails (error 380).
  int16_t Tab() const { return current_; }
  void SetTab(int16_t tab);
  const std::string& TabCaption(int16_t tab) const { return Page(tab).caption; }
  void SetTabCaption(int16_t tab, std::string caption) { Page(tab).caption = std::move(caption); }
  const std::string& TabPicture(int16_t tab) const { return Page(tab).picture; }
  void SetTabPicture(int16_t tab, std::string picture) { Page(tab).picture = std::move(picture); }
  bool TabEnabled(int16_t tab) const { return Page(tab).enabled; }
  void SetTabEnabled(int16_t tab, bool value) { Page(tab).enabled = value; }
  bool TabVisible(int16_t tab) const { return Page(tab).visible; }
  void SetTabVisible(int16_t tab, bool value) { Page(tab).visible = value; }
  int16_t TabsPerRow() const { return tabsPerRow_; }
  void SetTabsPerRow(int16_t value) { tabsPerRow_ = value; }

  // Puts a control of this dialog on a tab.
  void PlaceOnTab(Control& control, int16_t tab);
  int16_t TabOf(const Control& control) const;
  bool ShowsChild(const Control& child) const override;

  std::function<void(int16_t previousTab)> OnTabClick;

  bool UserClickTab(int16_t tab);

  void Render(WindowTextWriter& out) const override;

 private:
  struct TabPage {
    std::string caption;
    std::string picture;
    bool enabled = true;
    bool visible = true;
  };
  TabPage& Page(int16_t tab);
  const TabPage& Page(int16_t tab) const;

  std::vector<TabPage> pages_;
  std::map<const Control*, int16_t> placement_;
  int16_t current_ = 0;
  int16_t tabsPerRow_ = 3;
};

}  // namespace ui
