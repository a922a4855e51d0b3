// The kinds that show rather than edit: label, frame, line, image and picture box. The picture
// kinds draw their picture's pixels from the modules' resources and then what the program drew
// on them (the drawing record); the person's mouse on them goes to the model as it is.
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <algorithm>
#include <tuple>

#include "ImageListPixmaps.h"
#include "Mirror.h"
#include "MouseInput.h"
#include "Replay.h"
#include "StandardMirrors.h"
#include "ui/Frame.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Line.h"
#include "ui/PictureBox.h"
#include "win/Gdi.h"
#include "win/Screen.h"

namespace uiqt {
namespace {

// A caption's access-key marks are the model's; a label shows the text without them.
QString WithoutAccessKeys(const std::string& caption) {
  std::string plain;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    plain += caption[i];
  }
  return ToQt(plain);
}

class LabelMirror : public Mirror {
 public:
  LabelMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    label_ = new QLabel;
    SetWidget(label_);
    label_->installEventFilter(new MouseForwarder(label_, context, Handle()));
  }

 protected:
  void SyncKind(ui::Control& control) override {
    auto& label = static_cast<ui::Label&>(control);
    const bool captionChanged = Changed(caption_, label.Caption());
    const bool pictureChanged = Changed(picture_, label.Picture());
    if (captionChanged || pictureChanged) ShowFace();
    if (Changed(alignment_, label.Alignment())) {
      const Qt::Alignment horizontal = alignment_ == 1   ? Qt::AlignRight
                                       : alignment_ == 2 ? Qt::AlignHCenter
                                                         : Qt::AlignLeft;
      label_->setAlignment(horizontal | Qt::AlignTop);
    }
    if (Changed(wordWrap_, label.WordWrap() || !label.AutoSize())) label_->setWordWrap(wordWrap_);
    FitText(label);
  }

 private:
  // A picture static shows its bitmap, any other label its caption.
  void ShowFace() {
    const auto bitmap = static_cast<win::HBITMAP>(picture_);
    const win::BitmapData* pixels = bitmap ? win::GetBitmapData(bitmap) : nullptr;
    if (pixels)
      label_->setPixmap(QPixmap::fromImage(ImageOf(*pixels)));
    else
      label_->setText(WithoutAccessKeys(caption_));
  }
  // The model sizes an auto-sized label with its own font metrics, which may be narrower than
  // the display's: a label whose text does not fit widens to the text, growing away from its
  // aligned side. The model's rectangle stays as it is.
  void FitText(const ui::Label& label) {
    const QRect placed = GeometryOf(label);
    // Part of the change that brought it (a caption, font or place), not one more update.
    auto key = std::make_tuple(caption_, placed, label_->font(), wordWrap_);
    if (key == fitted_) return;
    fitted_ = std::move(key);
    // A wrapping label widens only to its longest word: wider, it would run under its neighbours.
    const int needed =
        wordWrap_ ? label_->minimumSizeHint().width()
                  : std::max(label_->sizeHint().width(), label_->minimumSizeHint().width());
    QRect shown = placed;
    if (needed > placed.width()) {
      const int extra = needed - placed.width();
      const int left = alignment_ == 1 ? extra : alignment_ == 2 ? extra / 2 : 0;
      shown.adjust(-left, 0, extra - left, 0);
    }
    if (label_->geometry() != shown) label_->setGeometry(shown);
  }

  QLabel* label_;
  std::string caption_;
  win::LPARAM picture_ = 0;
  int16_t alignment_ = -1;
  bool wordWrap_ = false;
  std::tuple<std::string, QRect, QFont, bool> fitted_;
};

class FrameMirror : public Mirror {
 public:
  FrameMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    box_ = new QGroupBox;
    SetWidget(box_);
  }

 protected:
  void SyncKind(ui::Control& control) override {
    if (Changed(caption_, control.Caption())) box_->setTitle(WithoutAccessKeys(caption_));
  }

 private:
  QGroupBox* box_;
  std::string caption_;
};

// A line is drawn in a widget over the rectangle of its two points.
class LineMirror : public Mirror {
 public:
  LineMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    widget_ = new RecordWidget;
    widget_->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetWidget(widget_);
  }

 protected:
  QRect GeometryOf(const ui::Control& control) const override {
    const auto& line = static_cast<const ui::Line&>(control);
    const int x = win::TwipsPerPixelX();
    const int y = win::TwipsPerPixelY();
    return QRect(QPoint(std::min(line.X1(), line.X2()) / x, std::min(line.Y1(), line.Y2()) / y),
                 QPoint(std::max(line.X1(), line.X2()) / x, std::max(line.Y1(), line.Y2()) / y));
  }
  void SyncKind(ui::Control& control) override {
    const auto& line = static_cast<const ui::Line&>(control);
    const QRect box = GeometryOf(control);
    const int x = win::TwipsPerPixelX();
    const int y = win::TwipsPerPixelY();
    win::DrawCall call;
    call.name = "LineTo";
    call.rect = {line.X1() / x - box.left(), line.Y1() / y - box.top(), line.X2() / x - box.left(),
                 line.Y2() / y - box.top()};
    call.penColor = ColorRefOf(line.BorderColor());
    if (Changed(key_, std::make_pair(call.rect, call.penColor))) widget_->SetCalls({call});
  }

 private:
  RecordWidget* widget_;
  std::pair<win::RECT, win::COLORREF> key_{{-1, -1, -1, -1}, 0};
};

// A named picture at the widget's size where only artwork backs it.
QImage NamedPicture(const std::string& name, QSize size) {
  return PicturePixmap(name, size.isEmpty() ? QSize(32, 32) : size).toImage();
}

class ImageMirror : public Mirror {
 public:
  ImageMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    widget_ = new RecordWidget;
    SetWidget(widget_);
    widget_->installEventFilter(new MouseForwarder(widget_, context, Handle()));
  }

 protected:
  void SyncKind(ui::Control& control) override {
    auto& image = static_cast<ui::Image&>(control);
    if (Changed(picture_, std::make_pair(image.Picture(), image.Stretch())))
      widget_->SetPicture(NamedPicture(image.Picture(), widget_->size()), image.Stretch());
  }

 private:
  RecordWidget* widget_;
  std::pair<std::string, bool> picture_{"\x01", false};
};

class PictureBoxMirror : public Mirror {
 public:
  PictureBoxMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    widget_ = new RecordWidget;
    widget_->setAutoFillBackground(true);
    widget_->setFocusPolicy(Qt::ClickFocus);
    SetWidget(widget_);
    widget_->installEventFilter(new MouseForwarder(widget_, context, Handle()));
    TakeKeys(widget_);
  }

 protected:
  void SyncKind(ui::Control& control) override {
    auto& box = static_cast<ui::PictureBox&>(control);
    if (Changed(backColor_, box.BackColor())) {
      QPalette palette = widget_->palette();
      palette.setColor(QPalette::Window, ColorOf(ColorRefOf(backColor_)));
      widget_->setPalette(palette);
    }
    if (Changed(picture_, box.Picture()))
      widget_->SetPicture(NamedPicture(picture_, widget_->size()), false);
    // The widget repaints when the model painted the window again (it was invalidated).
    if (Changed(paints_, context_.PaintCount(box.hWnd())))
      widget_->SetCalls(RecordOf(box, context_));
  }

 private:
  RecordWidget* widget_;
  int32_t backColor_ = -1;
  std::string picture_ = "\x01";
  int32_t paints_ = -1;
};

}  // namespace

void AddStaticMirrors(MirrorRegistry& registry) {
  registry.Add("Label", MakeMirror<LabelMirror>);
  registry.Add("Frame", MakeMirror<FrameMirror>);
  registry.Add("Line", MakeMirror<LineMirror>);
  registry.Add("Image", MakeMirror<ImageMirror>);
  registry.Add("PictureBox", MakeMirror<PictureBoxMirror>);
}

}  // namespace uiqt
