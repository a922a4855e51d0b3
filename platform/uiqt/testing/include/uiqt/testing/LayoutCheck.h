// LayoutCheck: what a person sees wrong in a window shown on the Qt display. A label's, button's
// or frame's text that does not fit its box in the font the display draws it in, and a grid
// cell's text as drawn that does not fit its cell (cut at its end with an ellipsis it fits); two
// shown sibling controls that overlap, unless one holds the other whole (a frame round its options)
// or stands on a frame's top line as its caption; a control that lies outside its window; a
// button that shows nothing (no caption, picture, face colour or drawing of its owner) and a
// picture control whose picture nothing draws. Each finding names the window's controls by name.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "ui/CommandButton.h"
#include "ui/Constants.h"
#include "ui/Control.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/PictureBox.h"
#include "ui/Pictures.h"
#include "uiqt/GridCells.h"
#include "uiqt/QtDisplay.h"

namespace uiqt::testing {

namespace layout_check {

// The text as drawn: "&&" shows one ampersand, a lone "&" marks the access key.
inline QString ShownText(const QString& text) {
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

// The room the widget leaves its text, or the text's own width when none is cut.
inline QString CutText(const QWidget& widget) {
  const QFontMetrics metrics(widget.font());
  const auto width = [&metrics](const QString& text) {
    int widest = 0;
    for (const QString& line : ShownText(text).split('\n'))
      widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
  };
  const auto lines = [](const QString& text) { return static_cast<int>(text.count('\n')) + 1; };
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText) return {};
    const QRect room = label->contentsRect();
    const bool fits = label->wordWrap()
                          ? label->heightForWidth(label->width()) <= label->height()
                          : width(label->text()) <= room.width() &&
                                metrics.height() * lines(label->text()) <= room.height();
    return fits ? QString() : label->text();
  }
  if (const auto* box = qobject_cast<const QGroupBox*>(&widget)) {
    return width(box->title()) + metrics.averageCharWidth() * 2 <= box->width() ? QString()
                                                                                : box->title();
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
    if (button->text().isEmpty()) return {};
    int chrome = 0;
    const QStyle& style = *button->style();
    if (qobject_cast<const QCheckBox*>(button))
      chrome = style.pixelMetric(QStyle::PM_IndicatorWidth) +
               style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    else if (qobject_cast<const QRadioButton*>(button))
      chrome = style.pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
               style.pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    else if (qobject_cast<const QPushButton*>(button))
      chrome = 2 * style.pixelMetric(QStyle::PM_ButtonMargin);
    if (!button->icon().isNull()) chrome += button->iconSize().width();
    const bool fits =
        chrome + width(button->text()) <= button->width() && metrics.height() <= button->height();
    return fits ? QString() : button->text();
  }
  return {};
}

// Whether a picture name stands for pixels a display draws.
inline bool Drawn(const std::string& picture) {
  return ui::PicturePixels(picture) || ui::FindPictureArtwork(picture);
}

// What the control shows nothing of: a button without caption, picture, face colour or its
// owner's drawing, or a picture that nothing draws; empty when it shows what it should.
inline std::string Blank(const ui::Control& control) {
  if (const auto* button = dynamic_cast<const ui::CommandButton*>(&control)) {
    const bool ownerDrawn = (button->WindowStyle() & 0xF) == win::BS_OWNERDRAW;
    const bool face = button->Style() == 1 && button->BackColor() != ui::vbButtonFace;
    if (!button->Caption().empty() || Drawn(button->Picture()) || face || ownerDrawn) return {};
    return button->Picture().empty() ? "no caption nor picture" : "picture " + button->Picture();
  }
  std::string picture;
  if (const auto* image = dynamic_cast<const ui::Image*>(&control)) picture = image->Picture();
  if (const auto* box = dynamic_cast<const ui::PictureBox*>(&control)) picture = box->Picture();
  return picture.empty() || Drawn(picture) ? std::string() : "picture " + picture;
}

// A control a frame holds on its top line in place of a caption (a check box naming an optional
// group of options).
inline bool IsTitleOf(const QWidget& control, const QWidget& frame) {
  if (!qobject_cast<const QGroupBox*>(&frame)) return false;
  const QRect c = control.geometry();
  const QRect f = frame.geometry();
  return c.left() >= f.left() && c.right() <= f.right() && c.top() <= f.top() &&
         c.bottom() >= f.top() && c.bottom() < f.bottom();
}

inline std::string Describe(const QRect& r) {
  return "(" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
         std::to_string(r.width()) + "x" + std::to_string(r.height()) + ")";
}

inline void CheckChildren(const ui::Control& container, const QWidget& window,
                          const QtDisplay& display, const std::string& path,
                          std::vector<std::string>& findings) {
  struct Shown {
    const ui::Control* control;
    QWidget* widget;
  };
  std::vector<Shown> shown;
  for (const ui::Control* child : container.Children()) {
    if (dynamic_cast<const ui::Form*>(child)) continue;
    QWidget* widget = display.WidgetFor(child->hWnd());
    if (!widget || !widget->isVisibleTo(&window)) continue;
    shown.push_back({child, widget});
  }
  for (size_t i = 0; i < shown.size(); ++i) {
    const std::string name = path + shown[i].control->Name();
    QWidget& widget = *shown[i].widget;
    if (const QString cut = CutText(widget); !cut.isEmpty())
      findings.push_back(name + ": text cut " + Describe(widget.geometry()) + " \"" +
                         cut.toStdString() + "\"");
    if (const std::string blank = Blank(*shown[i].control); !blank.empty())
      findings.push_back(name + ": blank, " + blank);
    for (const DrawnGridCell& cell : DrawnGridCells(widget)) {
      if (!cell.fits)
        findings.push_back(name + ": cell (" + std::to_string(cell.row) + "," +
                           std::to_string(cell.col) + ") text cut " +
                           Describe(QRect(cell.left, cell.top, cell.width, cell.height)) + " \"" +
                           cell.text + "\"");
    }
    for (const QTabBar* bar : widget.findChildren<QTabBar*>()) {
      const QFontMetrics metrics(bar->font());
      for (int tab = 0; tab < bar->count(); ++tab) {
        const int room = bar->tabRect(tab).width() -
                         bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar) / 2 -
                         (bar->tabIcon(tab).isNull() ? 0 : bar->iconSize().width());
        if (metrics.horizontalAdvance(ShownText(bar->tabText(tab))) > room)
          findings.push_back(name + ": tab text cut \"" + bar->tabText(tab).toStdString() + "\"");
      }
    }
    if (QWidget* parent = widget.parentWidget();
        parent && !parent->rect().contains(widget.geometry()))
      findings.push_back(name + ": outside its window " + Describe(widget.geometry()) + " in " +
                         Describe(parent->rect()));
    for (size_t j = i + 1; j < shown.size(); ++j) {
      QWidget& other = *shown[j].widget;
      if (other.parentWidget() != widget.parentWidget()) continue;
      const QRect a = widget.geometry();
      const QRect b = other.geometry();
      if (!a.intersects(b) || a.contains(b) || b.contains(a) || IsTitleOf(other, widget) ||
          IsTitleOf(widget, other))
        continue;
      findings.push_back(name + " overlaps " + path + shown[j].control->Name() + " " + Describe(a) +
                         " " + Describe(b));
    }
    CheckChildren(*shown[i].control, window, display, name + ".", findings);
  }
}

}  // namespace layout_check

// The findings of the shown window `form`, none when a person sees it whole.
inline std::vector<std::string> LayoutFindings(const ui::Form& form, const QtDisplay& display) {
  std::vector<std::string> findings;
  if (QWidget* window = display.WidgetFor(form.hWnd()))
    layout_check::CheckChildren(form, *window, display, "", findings);
  return findings;
}

}  // namespace uiqt::testing
