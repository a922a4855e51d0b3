// Rebar: bands that each hold a control (a toolbar), by key, shown or hidden, on rows. A band
// starting a new row (or the first shown band) opens a row, and so does a band that does not fit
// in the rebar's width after the row's bands, as the window class wraps them; a row is as high
// as its highest band (its minimum height or its control's height) plus 4 pixels. When the bands'
// height changes, HeightChanged reports it in pixels. Relayout fits the rebar to its container's
// width. The layout text records the bands' order and state for the settings.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/KeyedList.h"

namespace ui {

class RebarBand : public KeyedItem {
 public:
  RebarBand(Control* child, std::string text, bool visible, bool newRow, int32_t id)
      : child_(child), text_(std::move(text)), visible_(visible), newRow_(newRow), id_(id) {}

  Control* Child() const { return child_; }
  const std::string& Text() const { return text_; }
  bool Visible() const { return visible_; }
  bool NewRow() const { return newRow_; }
  int32_t Id() const { return id_; }
  // Pixels.
  int32_t MinHeight() const { return minHeight_; }
  int32_t IdealWidth() const { return idealWidth_; }

 private:
  friend class Rebar;
  Control* child_;
  std::string text_;
  bool visible_;
  bool newRow_;
  int32_t id_;
  int32_t minHeight_ = 0;
  int32_t idealWidth_ = 0;
};

class Rebar : public Control {
 public:
  Rebar(Control& container, std::string name);

  std::string_view ClassName() const override { return "Rebar"; }

  // Places the rebar in the window of that handle (error 5 when it names no window).
  void CreateRebar(WindowHandle parent);
  // Adds a band holding `child` (which moves into the rebar) and returns its position.
  int32_t AddBand(Control* child, std::string text, bool visible, bool newRow, std::string key);
  // The same for the window of a handle (error 5 when it names no window).
  int32_t AddBand(WindowHandle child, std::string text, bool visible, bool newRow, std::string key);
  int32_t BandCount() const { return bands_.Count(); }
  const KeyedList<RebarBand>& Bands() const { return bands_; }
  // Position of the band with that key, 0 when none has it.
  int32_t BandIndexForKey(std::string_view key) const;
  const std::string& BandKey(int32_t index) const { return bands_.Item(index).Key(); }
  // Position of the band with that identifier, 0 when none has it.
  int32_t BandIndexForId(int32_t id) const;
  // Key of the band with that identifier (as the events report it), "" when none has it.
  std::string BandKeyForId(int32_t id) const;
  bool BandVisible(int32_t index) const { return bands_.Item(index).Visible(); }
  void SetBandVisible(int32_t index, bool visible);
  // Minimum height and ideal width of a band, in pixels.
  void SetBandSize(int32_t index, int32_t minHeight, int32_t idealWidth = 0);

  // The bands' height in pixels.
  int32_t BarHeight() const;
  // The gripper before each band, and the gap after it, in pixels.
  static constexpr int32_t kGripperPixels = 10;
  static constexpr int32_t kBandGapPixels = 2;
  // The width a band asks for in pixels: its ideal width, else its toolbar's buttons, else its
  // control's width.
  int32_t BandWidth(const RebarBand& band) const;
  // The shown bands that hold a control, by row.
  std::vector<std::vector<const RebarBand*>> Rows() const;
  // Lays the bands out again: the rebar takes its container's width and the height its bands
  // need (after the bands' controls or the container changed size). Counted for tests.
  void Relayout();
  int32_t LayoutCount() const { return layoutCount_; }
  // Order, shown state and rows of the bands, as "key:shown:newRow;..."; RestoreLayout applies
  // such a text, ignoring unknown keys and malformed parts.
  std::string LayoutText() const;
  void RestoreLayout(const std::string& layout);

  std::function<void(int32_t heightPixels)> OnHeightChanged;
  std::function<void(int32_t bandId, int32_t left, int32_t top, int32_t right, int32_t bottom)>
      OnChevron;

  // The user presses a band's chevron (its overflow button): Chevron reports the band's
  // identifier and the button's left, top, right and bottom in twips within the rebar.
  bool UserPressChevron(int32_t index);

  void Render(WindowTextWriter& out) const override;

 private:
  void UpdateHeight();

  KeyedList<RebarBand> bands_;
  int32_t nextId_ = 1;
  int32_t lastHeight_ = 0;
  int32_t layoutCount_ = 0;
};

}  // namespace ui
