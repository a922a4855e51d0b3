// Mirror: the widget of one window of the model, one class per control kind. A mirror keeps
// what it last pushed to its widget and pushes only what changed in the model since, so a sync
// never rebuilds a widget (its scroll position, caret and focus survive). The person's input on
// the widget is queued by the window's handle through the display's context.
#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Control.h"
#include "ui/UserScript.h"

class QEventLoop;

namespace uiqt {

// What mirrors share with the display: whether a sync runs (widget signals then are the
// display's own doing, not the person's) and the road of the person's input.
class DisplayContext {
 public:
  bool Syncing() const { return syncing_; }
  void SetSyncing(bool value) { syncing_ = value; }
  // Queues the person's input for the window and wakes a waiting display.
  void Queue(ui::WindowHandle handle, ui::WindowAction action);
  void SetWaitLoop(QEventLoop* loop) { loop_ = loop; }
  void Wake();
  // What the window drew at its last painting (the pump paints invalidated windows when idle),
  // or null when it never painted.
  const std::vector<win::DrawCall>* LastPaint(ui::WindowHandle handle) const;
  // Takes the paintings recorded since the last look.
  void TakePaintings();
  // How many paintings of the window were taken: the model invalidated it and the pump painted
  // it again, so its widget updates.
  int32_t PaintCount(ui::WindowHandle handle) const;
  // Counts of the sync running.
  int32_t updated = 0;
  // Where the next popup menu opens (below the toolbar button the person pressed).
  std::optional<QPoint> popupAnchor;

 private:
  bool syncing_ = false;
  QEventLoop* loop_ = nullptr;
  size_t paintsSeen_ = 0;
  std::map<ui::WindowHandle, std::vector<win::DrawCall>> lastPaints_;
  std::map<ui::WindowHandle, int32_t> paintCounts_;
};

class Mirror {
 public:
  Mirror(ui::Control& control, DisplayContext& context);
  virtual ~Mirror();
  Mirror(const Mirror&) = delete;
  Mirror& operator=(const Mirror&) = delete;

  ui::WindowHandle Handle() const { return handle_; }
  QWidget* Widget() const { return widget_; }
  // Where the widgets of the control's children sit.
  virtual QWidget* ChildParent() const { return widget_; }
  // Brings the widget in step: its parent, geometry, shown and enabled states, tooltip and
  // font, then the kind's own state.
  void Sync(ui::Control& control, QWidget* parent, bool shown);
  // After its children's widgets are in step: a kind that places them itself (a rebar's bands).
  virtual void ChildrenSynced(ui::Control&, const std::function<QWidget*(ui::WindowHandle)>&) {}

 protected:
  // Takes the widget (the mirror deletes it when it goes, unless a parent did already).
  void SetWidget(QWidget* widget);
  virtual void SyncKind(ui::Control& control) = 0;
  // The widget's rectangle in its parent, in pixels.
  virtual QRect GeometryOf(const ui::Control& control) const;
  // Pushes a value when it differs from the last one pushed; true when it did.
  template <class T>
  bool Changed(T& last, const T& value) {
    if (last == value) return false;
    last = value;
    ++context_.updated;
    return true;
  }
  // Queues the person's input for this window.
  void Queue(ui::WindowAction action) const { context_.Queue(handle_, std::move(action)); }
  bool Syncing() const { return context_.Syncing(); }
  // Sends the person's keys to the model (KeyDown, KeyPress, the control's own handling), and
  // the focus Qt gives the widget.
  void TakeKeys(QWidget* widget);
  // Only the focus and Enter, Escape and F1; Qt keeps the other keys (a button's Space).
  void TakeFocus(QWidget* widget);

  DisplayContext& context_;

 private:
  ui::WindowHandle handle_;
  QPointer<QWidget> widget_;
  QWidget* lastParent_ = nullptr;
  QRect lastGeometry_;
  int lastShown_ = -1;
  int lastEnabled_ = -1;
  std::string lastToolTip_;
  std::optional<ui::StdFont> lastFont_;
};

using MirrorFactory = std::function<std::unique_ptr<Mirror>(ui::Control&, DisplayContext&)>;

// Which mirror shows which kind of control, by the model's class name.
class MirrorRegistry {
 public:
  void Add(std::string kind, MirrorFactory factory);
  const MirrorFactory* Find(std::string_view kind) const;

 private:
  std::map<std::string, MirrorFactory, std::less<>> factories_;
};

// The standard controls: label, buttons, frame, text boxes, lists, up-down, trackbar, picture
// box, image, line.
void AddStandardMirrors(MirrorRegistry& registry);
// A control of a kind no mirror shows yet: an empty panel at its place.
std::unique_ptr<Mirror> MakePlaceholderMirror(ui::Control& control, DisplayContext& context);

// Text of the model (UTF-8) and of Qt.
QString ToQt(std::string_view text);
std::string FromQt(const QString& text);
// Where a window of `size` (without its frame) opens over `over` (its owner; the screen when
// null), on that screen, by the toolkit's rule (ui/WindowPlacement.h): its frame's corner.
QPoint PlacedOver(const QWidget* over, const QSize& size);
// The same rule for a window whose frame is `frame` over the rectangle `over`, on `screen`.
QPoint PlacedOver(const QRect& over, const QSize& frame, const QScreen* screen);

}  // namespace uiqt
