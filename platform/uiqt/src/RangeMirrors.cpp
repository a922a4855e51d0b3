// The range kinds: up-down (two arrow buttons; each press is the person's spin), trackbar
// (a slider; the person's drag moves the model's position) and progress bar (shown only).
#include <QProgressBar>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "Mirror.h"
#include "StandardMirrors.h"
#include "ui/ProgressBar.h"
#include "ui/Trackbar.h"
#include "ui/UpDown.h"

namespace uiqt {
namespace {

// A press changes nothing here: it queues a spin of 1 or -1, and the model decides the new
// position, which the next sync brings back.
class UpDownMirror : public Mirror {
 public:
  UpDownMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int delta : {1, -1}) {
      auto* arrow = new QToolButton(widget);
      arrow->setArrowType(delta > 0 ? Qt::UpArrow : Qt::DownArrow);
      arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
      arrow->setObjectName(delta > 0 ? "up" : "down");
      layout->addWidget(arrow);
      QObject::connect(arrow, &QToolButton::clicked, [this, delta] {
        if (!Syncing())
          Queue(
              [delta](ui::Control& control) { static_cast<ui::UpDown&>(control).UserSpin(delta); });
      });
    }
    SetWidget(widget);
  }

 protected:
  void SyncKind(ui::Control& control) override {
    auto& upDown = static_cast<ui::UpDown&>(control);
    // The arrows show no number, so the position is kept as a property of the widget.
    if (Changed(position_, upDown.Position())) Widget()->setProperty("position", position_);
  }

 private:
  // Starts at a value outside ordinary use, so that the first sync pushes even a position of 0.
  int32_t position_ = INT32_MIN;
};

class TrackbarMirror : public Mirror {
 public:
  TrackbarMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    slider_ = new QSlider(Qt::Horizontal);
    slider_->setTickPosition(QSlider::TicksBelow);
    SetWidget(slider_);
    TakeFocus(slider_);
    // Qt emits this for a value set by SyncKind too; without the check each sync that moves the
    // slider would come back as a drag.
    QObject::connect(slider_, &QSlider::valueChanged, [this](int value) {
      if (!Syncing())
        Queue(
            [value](ui::Control& control) { static_cast<ui::Trackbar&>(control).UserDrag(value); });
    });
  }

 protected:
  void SyncKind(ui::Control& control) override {
    auto& bar = static_cast<ui::Trackbar&>(control);
    // A vertical trackbar has its minimum at the top.
    const bool vertical = (bar.WindowStyle() & win::TBS_VERT) != 0;
    // The member starts false, as the slider starts horizontal, so only a vertical bar is changed
    // at the first sync. Qt puts a vertical slider's minimum at the bottom, hence the inversion.
    if (Changed(vertical_, vertical)) {
      slider_->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
      slider_->setInvertedAppearance(vertical);
    }
    // The range goes before the value, because Qt clamps a value to the range in force: with 0 to
    // 99 still set, a position of 150 would end at 99.
    if (slider_->minimum() != bar.Minimum() || slider_->maximum() != bar.Maximum())
      slider_->setRange(bar.Minimum(), bar.Maximum());
    // Compared with the slider itself, not a remembered value, since the person's drag moves it
    // between syncs; a position the model did not accept is put back here.
    if (slider_->value() != bar.Position()) slider_->setValue(bar.Position());
  }

 private:
  QSlider* slider_;
  bool vertical_ = false;
};

class ProgressBarMirror : public Mirror {
 public:
  ProgressBarMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    bar_ = new QProgressBar;
    bar_->setTextVisible(true);
    SetWidget(bar_);
  }

 protected:
  void SyncKind(ui::Control& control) override {
    auto& bar = static_cast<ui::ProgressBar&>(control);
    // The range goes first here too, as a progress bar ignores a value outside it: 250 of 500
    // would be dropped while the range is still 0 to 100.
    if (bar_->minimum() != bar.Minimum() || bar_->maximum() != bar.Maximum())
      bar_->setRange(bar.Minimum(), bar.Maximum());
    if (bar_->value() != bar.Value()) bar_->setValue(bar.Value());
  }

 private:
  QProgressBar* bar_;
};

}  // namespace

// Each name must belong to the model class its mirror casts to, since SyncKind casts without a
// check.
void AddRangeMirrors(MirrorRegistry& registry) {
  registry.Add("UpDown", MakeMirror<UpDownMirror>);
  registry.Add("Trackbar", MakeMirror<TrackbarMirror>);
  registry.Add("ProgressBar", MakeMirror<ProgressBarMirror>);
}

}  // namespace uiqt
