// The status bar: a row of sunken panels (or the simple text alone) at the model's place. A
// panel keeps the model's width; a spring panel takes the room left, a contents panel fits its
// text. Time and date panels show the clock and follow it while shown.
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QTime>
#include <QTimer>

#include "Mirror.h"
#include "StandardMirrors.h"
#include "ui/StatusBar.h"
#include "win/Screen.h"

namespace uiqt {
namespace {

// What a panel's label last showed. SyncKind compares it with the model's panel and leaves the
// label alone where they are equal. The -1 values keep a new label's entry from matching a real
// panel, so its first sync fills it in.
struct ShownPanel {
  std::string text;
  int16_t style = -1;
  int width = -1;
  int16_t autoSize = -1;
  std::string toolTip;
  bool visible = true;
  bool operator==(const ShownPanel&) const = default;
};

// Any style but the time gives the date, so callers check for a clock style first.
QString StatusClockText(int16_t style) {
  return style == ui::sbrTime ? QLocale().toString(QTime::currentTime(), QLocale::ShortFormat)
                              : QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}

QLabel* NewStatusLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setContentsMargins(2, 0, 2, 0);
  return label;
}

class StatusBarMirror : public Mirror {
 public:
  StatusBarMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    bar_ = new QWidget;
    layout_ = new QHBoxLayout(bar_);
    layout_->setContentsMargins(0, 2, 0, 0);
    layout_->setSpacing(2);
    simple_ = NewStatusLabel(bar_);
    simple_->setObjectName("simple");
    // Added before any panel, so it stands at the left of the row.
    layout_->addWidget(simple_, 1);
    SetWidget(bar_);
    clock_ = new QTimer(bar_);
    clock_->setInterval(1000);
    QObject::connect(clock_, &QTimer::timeout, [this] { ShowClocks(); });
  }

 protected:
  // Reads the wanted panels from the model, brings the number of labels to theirs, then updates
  // the labels that differ. Widths go from twips to pixels: 1500 at 15 twips a pixel gives 100.
  void SyncKind(ui::Control& control) override {
    auto& status = static_cast<ui::StatusBar&>(control);
    std::vector<ShownPanel> panels;
    for (const auto& panel : status.PanelList())
      panels.push_back({panel->Text(), panel->Style(), panel->Width() / win::TwipsPerPixelX(),
                        panel->AutoSize(), panel->ToolTipText(), panel->Visible()});
    // labels_ and shown_ grow and shrink together, as one index serves both.
    while (labels_.size() < panels.size()) {
      labels_.push_back(NewStatusLabel(bar_));
      layout_->addWidget(labels_.back());
      shown_.emplace_back();
      ++context_.updated;
    }
    while (labels_.size() > panels.size()) {
      // Deleting the label also takes it out of the layout.
      delete labels_.back();
      labels_.pop_back();
      shown_.pop_back();
      ++context_.updated;
    }
    const bool simple = status.Style() == 1;
    // simpleShown_ starts at -1, so the first sync counts as a change in either mode.
    const bool modeChanged = Changed(simpleShown_, simple ? 1 : 0);
    if (modeChanged) {
      simple_->setVisible(simple);
      layout_->setStretchFactor(simple_, simple ? 1 : 0);
    }
    if (simple && simple_->text() != ToQt(status.SimpleText()))
      simple_->setText(ToQt(status.SimpleText()));
    bool clocks = false;
    for (size_t i = 0; i < panels.size(); ++i) {
      const ShownPanel& panel = panels[i];
      QLabel* label = labels_[i];
      // Worked out before unchanged panels are skipped; otherwise a clock panel that stays the
      // same would stop the timer.
      clocks =
          clocks || (panel.visible && (panel.style == ui::sbrTime || panel.style == ui::sbrDate));
      // Visibility also depends on the mode, which ShownPanel does not hold, so a change of mode
      // goes through every label.
      if (!modeChanged && shown_[i] == panel) continue;
      label->setVisible(panel.visible && !simple);
      if (panel.style == ui::sbrTime || panel.style == ui::sbrDate)
        label->setText(StatusClockText(panel.style));
      else
        label->setText(ToQt(panel.text));
      label->setToolTip(ToQt(panel.toolTip));
      if (panel.autoSize == 2) {
        // Undoes the limits an earlier fixed width left; the Fixed policy then holds the label to
        // its text's width.
        label->setMinimumWidth(0);
        label->setMaximumWidth(QWIDGETSIZE_MAX);
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
      } else if (panel.autoSize == 1) {
        label->setMinimumWidth(0);
        label->setMaximumWidth(QWIDGETSIZE_MAX);
        // Ignored disregards the text's width, so the stretch below decides: two spring panels
        // share the room left.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      } else {
        label->setFixedWidth(panel.width);
      }
      layout_->setStretchFactor(label, panel.autoSize == 1 ? 1 : 0);
      shown_[i] = panel;
      ++context_.updated;
    }
    // Acts only on a change, because starting a running timer begins its second anew, and frequent
    // syncs could keep it from ever firing.
    if (clocks != clock_->isActive()) clocks ? clock_->start() : clock_->stop();
  }

 private:
  // Works from shown_ rather than the model, so the clocks move on between syncs.
  void ShowClocks() {
    for (size_t i = 0; i < labels_.size(); ++i)
      if (shown_[i].style == ui::sbrTime || shown_[i].style == ui::sbrDate)
        labels_[i]->setText(StatusClockText(shown_[i].style));
  }

  QWidget* bar_;
  QHBoxLayout* layout_;
  QLabel* simple_;
  QTimer* clock_;
  std::vector<QLabel*> labels_;
  std::vector<ShownPanel> shown_;
  int simpleShown_ = -1;
};

}  // namespace

void AddStatusBarMirrors(MirrorRegistry& registry) {
  registry.Add("StatusBar", MakeMirror<StatusBarMirror>);
}

}  // namespace uiqt
