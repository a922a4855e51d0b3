// Toolbar: a row of buttons (the command bars' toolbar and the common controls' one). Button
// style bits: separator, check (pressing toggles Checked), group (a checked button of a run of
// group buttons releases the others; a separator with the group bit stays in the run, one
// without ends it), drop-down (an arrow that raises DropDownPress) and autosize. A button can
// host a control instead (a combo in the toolbar). Buttons are laid out left to right in pixels
// as Windows sizes them: 23 wide, a separator 8, a captioned button its caption's width
// plus 16 (and 16 more with a picture), 12 more with an arrow; a width given at the add holds.
//
// A toolbar can also be loaded from a module's toolbar resource: its buttons then carry command
// ids, take their tooltips from the module's string table, and a click sends WM_COMMAND with
// the id to the toolbar's parent.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "com/Variant.h"
#include "ui/Control.h"
#include "ui/KeyedList.h"
#include "win/StringTable.h"
#include "win/WindowMessages.h"

namespace ui {

class ImageList;

inline constexpr int32_t tbrSeparator = 1;
inline constexpr int32_t tbrCheck = 2;
inline constexpr int32_t tbrGroup = 4;
inline constexpr int32_t tbrDropDown = 8;
inline constexpr int32_t tbrAutoSize = 16;

class ToolbarButton : public KeyedItem {
 public:
  ToolbarButton(std::string caption, int32_t style) : caption_(std::move(caption)), style_(style) {}

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  const std::string& ToolTipText() const { return toolTipText_; }
  void SetToolTipText(std::string text) { toolTipText_ = std::move(text); }
  const std::string& Description() const { return description_; }
  void SetDescription(std::string text) { description_ = std::move(text); }
  // A picture of the toolbar's image list, by key or position ("" for none).
  const std::string& Image() const { return image_; }
  void SetImage(std::string image) { image_ = std::move(image); }
  // The command bars' form of the picture: a 0-based position in the image list, -1 for none.
  int32_t ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int32_t index) { imageIndex_ = index; }
  bool HasPicture() const { return !image_.empty() || imageIndex_ >= 0; }
  // Pixels; 0 sizes the button to its content.
  int32_t FixedWidth() const { return fixedWidth_; }
  void SetFixedWidth(int32_t pixels) { fixedWidth_ = pixels; }
  int32_t Style() const { return style_; }
  void SetStyle(int32_t style) { style_ = style; }
  // Any value (a command text), missing when the button carries none.
  const com::Variant& ItemData() const { return itemData_; }
  void SetItemData(com::Variant data) { itemData_ = std::move(data); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value) { enabled_ = value; }
  // Pressed state of a check button (the common controls' Value).
  bool Checked() const { return checked_; }
  void SetChecked(bool value) { checked_ = value; }
  bool Visible() const { return visible_; }
  void SetVisible(bool value) { visible_ = value; }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  // The command a click sends to the toolbar's parent (0: none).
  win::UINT CommandId() const { return commandId_; }
  void SetCommandId(win::UINT id) { commandId_ = id; }
  Control* HostedControl() const { return hosted_; }
  void SetHostedControl(Control* control) { hosted_ = control; }
  // The drop-down menu's texts.
  std::vector<std::string>& ButtonMenus() { return buttonMenus_; }
  const std::vector<std::string>& ButtonMenus() const { return buttonMenus_; }

 private:
  std::string caption_;
  std::string toolTipText_;
  std::string description_;
  std::string image_;
  int32_t imageIndex_ = -1;
  int32_t fixedWidth_ = 0;
  int32_t style_;
  com::Variant itemData_ = com::Variant::Missing();
  bool enabled_ = true;
  bool checked_ = false;
  bool visible_ = true;
  std::string tag_;
  win::UINT commandId_ = 0;
  Control* hosted_ = nullptr;
  std::vector<std::string> buttonMenus_;
};

class Toolbar : public Control {
 public:
  static constexpr int32_t kButtonHeightPixels = 22;

  Toolbar(Control& container, std::string name);

  std::string_view ClassName() const override { return "Toolbar"; }

  KeyedList<ToolbarButton>& Buttons() { return buttons_; }
  const KeyedList<ToolbarButton>& Buttons() const { return buttons_; }
  ToolbarButton& AddButton(std::string toolTipText = {}, std::string image = {},
                           std::string caption = {}, int32_t style = 0,
                           com::Variant itemData = com::Variant::Missing(),
                           std::string description = {}, std::string key = {});
  // The command bars' add: `image` a 0-based position in the image list (-1 none), `before`
  // the key or 1-based position of the button to insert before (missing or empty: at the end),
  // `width` in pixels (0: sized to content).
  ToolbarButton& AddButton(std::string toolTipText, int16_t image, const com::Variant& before,
                           int16_t width, std::string caption, int32_t style, com::Variant itemData,
                           std::string description, std::string key);
  // A button that hosts `control`, which moves onto the toolbar.
  ToolbarButton& AddControl(Control& control, std::string description = {}, std::string key = {});
  // Position of the button with that key, 0 when none has it.
  int32_t ButtonIndex(std::string_view key) const;
  // Replaces the buttons by those of the module's toolbar resource: one per command id (0 a
  // separator), pictures numbered from 0 in order, tooltips from the string table. False when
  // the module has no such toolbar.
  bool LoadToolBar(win::HMODULE module, win::UINT id);
  // The button with that command id, or null.
  ToolbarButton* ButtonOfCommand(win::UINT id) const;
  // The shown button (separators included) under a point in the toolbar's twips, or null.
  ToolbarButton* HitTest(int32_t x, int32_t y) const;
  ImageList* ImageListRef() const { return imageList_; }
  void SetImageList(ImageList* list) { imageList_ = list; }

  // The command bars' preparation: where pictures come from, the standard bitmap kind and the
  // drawing style are kept as set (the look is not modelled); CreateToolbar fixes the picture
  // size in pixels. Buttons keep the layout above whatever these say.
  int32_t ImageSource() const { return imageSource_; }
  void SetImageSource(int32_t value) { imageSource_ = value; }
  int32_t ImageStandardBitmapType() const { return imageStandardBitmapType_; }
  void SetImageStandardBitmapType(int32_t value) { imageStandardBitmapType_ = value; }
  int32_t DrawStyle() const { return drawStyle_; }
  void SetDrawStyle(int32_t value) { drawStyle_ = value; }
  void CreateToolbar(int32_t buttonSize, bool flat, bool wrappable, bool withText);
  bool Created() const { return created_; }
  int32_t ButtonSize() const { return buttonSize_; }

  // Layout in twips relative to the toolbar.
  int32_t ButtonLeft(const ToolbarButton& button) const;
  int32_t ButtonWidth(const ToolbarButton& button) const;
  int32_t ButtonHeight() const;
  // Where a drop-down menu opens: the button's bottom-left corner, in the container's twips.
  std::pair<int32_t, int32_t> DropDownPoint(const ToolbarButton& button) const;
  // The width and height the toolbar needs for its visible buttons, in twips.
  int32_t IdealWidth() const;
  int32_t IdealHeight() const { return ButtonHeight(); }
  // The shown buttons that do not fit in the toolbar's width (a rebar band narrower than the
  // toolbar), separators and hosted controls left out.
  std::vector<ToolbarButton*> OverflowButtons() const;
  // Shows the overflow (chevron) menu of those buttons at a point and takes the user's choice
  // from the script as a popup menu does (a button's key, caption or tooltip, or its 1-based
  // row); the chosen button is pressed as by the user. Returns it, or null when dismissed.
  ToolbarButton* ShowChevronMenu(int32_t x, int32_t y);

  std::function<void(ToolbarButton& button)> OnButtonClick;
  std::function<void(ToolbarButton& button)> OnDropDownPress;
  std::function<void(ToolbarButton& button)> OnButtonHighlight;

  bool UserClickButton(ToolbarButton& button);
  bool UserPressDropDown(ToolbarButton& button);
  bool UserHover(ToolbarButton& button);

  void Render(WindowTextWriter& out) const override;

 private:
  bool Reachable(const ToolbarButton& button) const;

  KeyedList<ToolbarButton> buttons_;
  ImageList* imageList_ = nullptr;
  int32_t imageSource_ = 0;
  int32_t imageStandardBitmapType_ = 0;
  int32_t drawStyle_ = 0;
  bool created_ = false;
  int32_t buttonSize_ = 16;
};

}  // namespace ui
