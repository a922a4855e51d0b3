// The button kinds: command button (also owner-drawn), check box (a push-like one as a toggle
// button), option button. A click is the person's (UserClick); the widget's own checked state is
// only shown, the model sets it.
#include <QCheckBox>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <tuple>
#include <utility>

#include "ImageListPixmaps.h"
#include "Mirror.h"
#include "Replay.h"
#include "StandardMirrors.h"
#include "ui/CheckBox.h"
#include "ui/CommandButton.h"
#include "ui/Constants.h"
#include "ui/OptionButton.h"
#include "ui/Pictures.h"
#include "win/Gdi.h"

namespace uiqt {
namespace {

// A push button whose owner draws it shows the drawing record instead of Qt's face.
class OwnerDrawnPushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;
  void SetRecord(bool ownerDrawn, std::vector<win::DrawCall> calls) {
    ownerDrawn_ = ownerDrawn;
    calls_ = std::move(calls);
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!ownerDrawn_) return QPushButton::paintEvent(event);
    QPainter painter(this);
    ReplayCalls(painter, calls_);
  }

 private:
  bool ownerDrawn_ = false;
  std::vector<win::DrawCall> calls_;
};

class CommandButtonMirror : public Mirror {
 public:
  CommandButtonMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    button_ = new OwnerDrawnPushButton;
    button_->setAutoDefault(false);
    SetWidget(button_);
    QObject::connect(button_, &QPushButton::clicked, [this] {
      if (!Syncing()) Queue([](ui::Control& window) { window.UserClick(); });
    });
    TakeFocus(button_);
  }

 protected:
  void SyncKind(ui::Control& control) override {
    auto& button = static_cast<ui::CommandButton&>(control);
    if (Changed(caption_, button.Caption())) button_->setText(ToQt(caption_));
    if (Changed(default_, button.Default())) button_->setDefault(default_);
    if (Changed(picture_, button.Picture()))
      button_->setIcon(PictureIcon(picture_, button_->iconSize()));
    // A graphical button shows its BackColor as its face (a colour button's swatch), flat: the
    // style's shading would lighten the colour. Its raised frame is lit at the top and left and
    // shaded at the bottom and right, each edge seen on a face of the window's colour; the lit
    // and shaded edges change places while the button is down.
    const int32_t face = button.Style() == 1 ? button.BackColor() : -1;
    if (Changed(faceColor_, face))
      button_->setStyleSheet(
          face == -1
              ? QString()
              : QStringLiteral("QPushButton { background-color: %1; border: 2px solid;"
                               " border-color: palette(light) palette(dark) palette(dark)"
                               " palette(light); padding: 1px; }"
                               " QPushButton:pressed { border-color: palette(dark) palette(light)"
                               " palette(light) palette(dark); }")
                    .arg(ColorOf(ColorRefOf(face)).name()));
    const bool ownerDrawn = (button.WindowStyle() & 0xF) == win::BS_OWNERDRAW;
    if (ownerDrawn) {
      // A fresh painting shows; a state the owner draws that changed without one is printed.
      const bool painted = Changed(paints_, context_.PaintCount(button.hWnd()));
      const bool changed =
          Changed(face_, std::make_tuple(button.IsUsable(), button.HasFocus(), button.Caption(),
                                         button.Width(), button.Height()));
      if (painted)
        button_->SetRecord(true, RecordOf(button, context_));
      else if (changed)
        button_->SetRecord(true, PrintOf(button));
    } else if (Changed(ownerDrawn_, false)) {
      button_->SetRecord(false, {});
    }
    ownerDrawn_ = ownerDrawn;
  }

 private:
  OwnerDrawnPushButton* button_;
  std::string caption_;
  bool default_ = false;
  std::string picture_;
  int32_t faceColor_ = -1;
  bool ownerDrawn_ = false;
  int32_t paints_ = -1;
  std::tuple<bool, bool, std::string, int32_t, int32_t> face_{false, false, "", 0, 0};
};

// The picture BM_SETIMAGE gave a check box or an option button, as its icon.
void ShowButtonPicture(QAbstractButton& button, win::LPARAM picture) {
  const auto bitmap = static_cast<win::HBITMAP>(picture);
  const win::BitmapData* pixels = bitmap ? win::GetBitmapData(bitmap) : nullptr;
  if (!pixels) {
    button.setIcon(QIcon());
    return;
  }
  button.setIcon(QIcon(QPixmap::fromImage(ImageOf(*pixels))));
  button.setIconSize(QSize(pixels->width, pixels->height));
}

class CheckBoxMirror : public Mirror {
 public:
  CheckBoxMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    box_ = new QCheckBox;
    box_->setTristate(true);
    SetWidget(box_);
    QObject::connect(box_, &QCheckBox::clicked, [this] {
      if (!Syncing()) Queue([](ui::Control& window) { window.UserClick(); });
    });
    TakeFocus(box_);
  }

 protected:
  void SyncKind(ui::Control& control) override {
    auto& box = static_cast<ui::CheckBox&>(control);
    if (Changed(caption_, box.Caption())) box_->setText(ToQt(caption_));
    if (Changed(picture_, box.Picture())) ShowButtonPicture(*box_, picture_);
    // The widget toggled itself on the click; the model's value is the one shown.
    const Qt::CheckState state = box.Value() == ui::vbChecked     ? Qt::Checked
                                 : box.Value() == ui::vbUnchecked ? Qt::Unchecked
                                                                  : Qt::PartiallyChecked;
    if (box_->checkState() != state) box_->setCheckState(state);
  }

 private:
  QCheckBox* box_;
  std::string caption_;
  win::LPARAM picture_ = 0;
};

// A push-like check box: a toggle button, pressed while the model's value is checked, its face
// the named picture, else the bitmap BM_SETIMAGE gave, else its caption.
class PushLikeCheckBoxMirror : public Mirror {
 public:
  PushLikeCheckBoxMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    button_ = new QToolButton;
    button_->setCheckable(true);
    button_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SetWidget(button_);
    QObject::connect(button_, &QToolButton::clicked, [this] {
      if (!Syncing()) Queue([](ui::Control& window) { window.UserClick(); });
    });
    TakeFocus(button_);
  }

 protected:
  void SyncKind(ui::Control& control) override {
    auto& box = static_cast<ui::CheckBox&>(control);
    if (Changed(caption_, box.Caption())) button_->setText(ToQt(caption_));
    if (Changed(face_, std::make_pair(box.NamedPicture(), box.Picture()))) {
      if (face_.first.empty()) {
        ShowButtonPicture(*button_, face_.second);
      } else {
        button_->setIconSize(kNamedPictureSize);
        button_->setIcon(PictureIcon(face_.first, kNamedPictureSize));
      }
      button_->setToolButtonStyle(button_->icon().isNull() ? Qt::ToolButtonTextOnly
                                                           : Qt::ToolButtonTextBesideIcon);
    }
    // Greyed shows as not pressed: a toggle button has no third state.
    const bool pressed = box.Value() == ui::vbChecked;
    if (button_->isChecked() != pressed) button_->setChecked(pressed);
  }

 private:
  static constexpr QSize kNamedPictureSize{16, 16};
  QToolButton* button_;
  std::string caption_;
  std::pair<std::string, win::LPARAM> face_{"", 0};
};

class OptionButtonMirror : public Mirror {
 public:
  OptionButtonMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    button_ = new QRadioButton;
    // The model groups the options; Qt's own grouping would differ from it.
    button_->setAutoExclusive(false);
    SetWidget(button_);
    QObject::connect(button_, &QRadioButton::clicked, [this] {
      if (!Syncing()) Queue([](ui::Control& window) { window.UserClick(); });
    });
    TakeFocus(button_);
  }

 protected:
  void SyncKind(ui::Control& control) override {
    auto& option = static_cast<ui::OptionButton&>(control);
    if (Changed(caption_, option.Caption())) button_->setText(ToQt(caption_));
    if (Changed(picture_, option.Picture())) ShowButtonPicture(*button_, picture_);
    if (button_->isChecked() != option.Value()) button_->setChecked(option.Value());
  }

 private:
  QRadioButton* button_;
  std::string caption_;
  win::LPARAM picture_ = 0;
};

}  // namespace

void AddButtonMirrors(MirrorRegistry& registry) {
  registry.Add("CommandButton", MakeMirror<CommandButtonMirror>);
  registry.Add("CheckBox", [](ui::Control& control, DisplayContext& context) {
    return static_cast<ui::CheckBox&>(control).PushLike()
               ? MakeMirror<PushLikeCheckBoxMirror>(control, context)
               : MakeMirror<CheckBoxMirror>(control, context);
  });
  registry.Add("OptionButton", MakeMirror<OptionButtonMirror>);
}

}  // namespace uiqt
