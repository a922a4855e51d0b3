/*
 * Keeps Qt widgets in step with the model's controls and carries input the other way. Mirror::Sync
 * compares a control's properties with those last applied and touches the widget only where they
 * differ, leaving the rest to SyncKind. Input is queued for the model's script, and the waiting
 * event loop is ended so that it gets its turn. The context also tracks each window's latest
 * painting, and the free functions convert text and place windows.
 */
#include "Mirror.h"

#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>

#include "KeyInput.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"
#include "ui/WindowPlacement.h"
#include "win/Screen.h"

namespace uiqt {

void DisplayContext::Queue(ui::WindowHandle handle, ui::WindowAction action) {
  // Queued before the wake, so whoever was waiting finds the action there.
  ui::Script().QueueInput(handle, std::move(action));
  Wake();
}

void DisplayContext::Wake() {
  if (loop_) loop_->quit();
}

// The pointer leads into the stored paintings, so it does not outlast a restart in TakePaintings;
// null means no painting is held.
const std::vector<win::DrawCall>* DisplayContext::LastPaint(ui::WindowHandle handle) const {
  auto found = lastPaints_.find(handle);
  return found == lastPaints_.end() ? nullptr : &found->second;
}

void DisplayContext::TakePaintings() {
  const auto& paints = ui::Records().paints;
  // The records were cleared (a fresh toolkit): start over.
  if (paints.size() < paintsSeen_) {
    paintsSeen_ = 0;
    lastPaints_.clear();
  }
  // paintsSeen_ is the first unread record: with 5 seen and 8 recorded, records 5 to 7 are taken,
  // a later one replacing an earlier one of the same window.
  for (; paintsSeen_ < paints.size(); ++paintsSeen_) {
    lastPaints_[paints[paintsSeen_].window] = paints[paintsSeen_].calls;
    // Counts survive a restart, so a count remembered from before still differs after the window's
    // next painting.
    ++paintCounts_[paints[paintsSeen_].window];
  }
}

int32_t DisplayContext::PaintCount(ui::WindowHandle handle) const {
  auto found = paintCounts_.find(handle);
  return found == paintCounts_.end() ? 0 : found->second;
}

Mirror::Mirror(ui::Control& control, DisplayContext& context)
    : context_(context), handle_(control.hWnd()) {}

Mirror::~Mirror() {
  // A parent's widget that went first took this one with it.
  delete widget_.data();
}

void Mirror::SetWidget(QWidget* widget) {
  widget_ = widget;
}

QRect Mirror::GeometryOf(const ui::Control& control) const {
  const int x = win::TwipsPerPixelX();
  const int y = win::TwipsPerPixelY();
  // Twips to whole pixels, fractions dropped: at 15 twips a pixel, 1500 and 1510 both give 100.
  return {control.Left() / x, control.Top() / y, control.Width() / x, control.Height() / y};
}

void Mirror::Sync(ui::Control& control, QWidget* parent, bool shown) {
  QWidget* widget = widget_;
  if (!widget) return;
  if (parent != lastParent_) {
    widget->setParent(parent);
    lastParent_ = parent;
    // Qt hides a widget when its parent changes; -1 matches neither shown nor hidden, so the
    // visibility is applied again below.
    lastShown_ = -1;
    ++context_.updated;
  }
  if (Changed(lastGeometry_, GeometryOf(control))) widget->setGeometry(lastGeometry_);
  if (Changed(lastEnabled_, control.Enabled() ? 1 : 0)) widget->setEnabled(lastEnabled_ == 1);
  if (Changed(lastToolTip_, control.ToolTipText())) widget->setToolTip(ToQt(lastToolTip_));
  if (Changed(lastFont_, std::optional<ui::StdFont>(control.Font()))) {
    // Starts from the widget's own font, so what is not set here, such as the family, stays.
    QFont font = widget->font();
    font.setPointSizeF(control.Font().size);
    font.setBold(control.Font().bold);
    font.setItalic(control.Font().italic);
    font.setUnderline(control.Font().underline);
    font.setStrikeOut(control.Font().strikethrough);
    widget->setFont(font);
  }
  // Runs before the widget is shown, so it first appears with its content in place.
  SyncKind(control);
  if (Changed(lastShown_, shown ? 1 : 0)) widget->setVisible(shown);
}

void Mirror::TakeKeys(QWidget* widget) {
  widget->installEventFilter(new KeyForwarder(widget, context_, handle_, true));
}

void Mirror::TakeFocus(QWidget* widget) {
  widget->installEventFilter(new KeyForwarder(widget, context_, handle_, false));
}

void MirrorRegistry::Add(std::string kind, MirrorFactory factory) {
  // Adding a kind again replaces its earlier factory.
  factories_[std::move(kind)] = std::move(factory);
}

const MirrorFactory* MirrorRegistry::Find(std::string_view kind) const {
  auto found = factories_.find(kind);
  return found == factories_.end() ? nullptr : &found->second;
}

QString ToQt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQt(const QString& text) {
  return text.toUtf8().toStdString();
}

QPoint PlacedOver(const QRect& over, const QSize& frame, const QScreen* screen) {
  const QRect area = screen ? screen->availableGeometry() : QRect();
  const auto rect = [](const QRect& r) {
    // The right edge is computed because QRect::right() is one less: x 10 and width 100 give 110,
    // not 109.
    return win::RECT{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
  };
  const win::RECT placed =
      ui::PlacedOver(rect(over.isNull() ? area : over), frame.width(), frame.height(), rect(area));
  return {placed.left, placed.top};
}

QPoint PlacedOver(const QWidget* over, const QSize& size) {
  const QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
  // A window's frame is not known before it shows: as thick as the owner's.
  const QSize frame = over ? over->frameGeometry().size() - over->size() : QSize(0, 0);
  // An owner framed at 816 by 639 around 800 by 600 adds 16 by 39 to the size. Without an owner
  // the null rectangle means the primary screen's available area.
  return PlacedOver(over ? over->frameGeometry() : QRect(), size + frame, screen);
}

}  // namespace uiqt
