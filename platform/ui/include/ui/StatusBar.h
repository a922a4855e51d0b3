// StatusBar: panels by position and key, docked at the bottom of its container (345 twips
// high).
// Date and time panels show the clock; the rendering shows their kind, to stay stable.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/Control.h"
#include "ui/KeyedList.h"

namespace ui {

inline constexpr int16_t sbrText = 0;
inline constexpr int16_t sbrTime = 5;
inline constexpr int16_t sbrDate = 6;

class Panel : public KeyedItem {
 public:
  Panel(std::string text, int16_t style) : text_(std::move(text)), style_(style) {}
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int16_t Style() const { return style_; }
  void SetStyle(int16_t style) { style_ = style; }
  int32_t Width() const { return width_; }
  void SetWidth(int32_t width) { width_ = width; }
  // 0 none, 1 spring (takes the room left), 2 contents.
  int16_t AutoSize() const { return autoSize_; }
  void SetAutoSize(int16_t value) { autoSize_ = value; }
  const std::string& ToolTipText() const { return toolTipText_; }
  void SetToolTipText(std::string text) { toolTipText_ = std::move(text); }
  bool Visible() const { return visible_; }
  void SetVisible(bool value) { visible_ = value; }

 private:
  std::string text_;
  int16_t style_;
  int32_t width_ = 1440;
  int16_t autoSize_ = 0;
  std::string toolTipText_;
  bool visible_ = true;
};

class Panels : public KeyedList<Panel> {
 public:
  using KeyedList::KeyedList;
  // Adds at the 1-based `index` (0: at the end).
  Panel& Add(int32_t index = 0, std::string key = {}, std::string text = {},
             int16_t style = sbrText) {
    return Insert(index, std::move(key), std::make_unique<Panel>(std::move(text), style));
  }
};

class StatusBar : public Control {
 public:
  static constexpr int32_t kHeight = 345;

  StatusBar(Control& container, std::string name);

  std::string_view ClassName() const override { return "StatusBar"; }

  Panels& PanelList() { return panels_; }
  const Panels& PanelList() const { return panels_; }
  // 0 panels, 1 simple text.
  int16_t Style() const { return style_; }
  void SetStyle(int16_t style) { style_ = style; }
  const std::string& SimpleText() const { return simpleText_; }
  void SetSimpleText(std::string text) { simpleText_ = std::move(text); }

  void Render(WindowTextWriter& out) const override;

 private:
  Panels panels_;
  int16_t style_ = 0;
  std::string simpleText_;
};

}  // namespace ui
