// The tooltip control: its tools' texts shown by Qt's tooltips over the tool windows' widgets
// (a whole window, or a rectangle of it). The control itself has no widget a person sees.
#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>
#include <map>

#include "Mirror.h"
#include "StandardMirrors.h"
#include "ui/ToolTip.h"

namespace uiqt {
namespace {

class ToolTipMirror : public Mirror {
 public:
  ToolTipMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    auto* widget = new QWidget;
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetWidget(widget);
    filter_ = new TipFilter(widget, *this);
  }

 protected:
  QRect GeometryOf(const ui::Control&) const override { return {}; }
  void SyncKind(ui::Control& control) override {
    auto& tip = static_cast<ui::ToolTip&>(control);
    tools_ = tip.Active() ? tip.Tools() : std::vector<ui::ToolTip::Tool>();
  }
  void ChildrenSynced(ui::Control&,
                      const std::function<QWidget*(ui::WindowHandle)>& widgetOf) override {
    for (const ui::ToolTip::Tool& tool : tools_) {
      QWidget* widget = widgetOf(tool.window);
      if (!widget || windows_.count(widget)) continue;
      windows_[widget] = tool.window;
      widget->installEventFilter(filter_);
      QObject::connect(widget, &QObject::destroyed, filter_,
                       [this, widget] { windows_.erase(widget); });
    }
  }

 private:
  // Qt asks for a tooltip over a watched widget: the text of the tool at the point.
  class TipFilter : public QObject {
   public:
    TipFilter(QObject* parent, ToolTipMirror& mirror) : QObject(parent), mirror_(mirror) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() != QEvent::ToolTip) return false;
      auto* help = static_cast<QHelpEvent*>(event);
      const std::string* text = mirror_.TextAt(static_cast<QWidget*>(watched), help->pos());
      if (!text) return false;
      QToolTip::showText(help->globalPos(), ToQt(*text), static_cast<QWidget*>(watched));
      return true;
    }

   private:
    ToolTipMirror& mirror_;
  };

  const std::string* TextAt(QWidget* widget, QPoint point) const {
    auto window = windows_.find(widget);
    if (window == windows_.end()) return nullptr;
    for (const ui::ToolTip::Tool& tool : tools_) {
      if (tool.window != window->second) continue;
      const bool whole = tool.id == 0;
      const QRect rect(QPoint(tool.rect.left, tool.rect.top),
                       QPoint(tool.rect.right - 1, tool.rect.bottom - 1));
      if (whole || rect.contains(point)) return &tool.text;
    }
    return nullptr;
  }

  TipFilter* filter_;
  std::vector<ui::ToolTip::Tool> tools_;
  std::map<QWidget*, ui::WindowHandle> windows_;
};

}  // namespace

void AddToolTipMirrors(MirrorRegistry& registry) {
  registry.Add("ToolTip", MakeMirror<ToolTipMirror>);
}

}  // namespace uiqt
