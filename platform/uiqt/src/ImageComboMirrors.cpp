// The image combo: a drop-down list whose items show their image list's pictures. With no item
// selected it shows the model's text. The person's pick is UserSelect, which a locked combo refuses
// (the next sync shows the model's item again).
#include <QComboBox>

#include "ImageListPixmaps.h"
#include "Mirror.h"
#include "StandardMirrors.h"
#include "ui/ImageCombo.h"
#include "ui/ImageList.h"

namespace uiqt {
namespace {

// What a row of the list shows. The picture is kept by name, so finding out whether a row changed
// needs no pixmap.
struct ShownComboItem {
  std::string text;
  std::string picture;
  bool operator==(const ShownComboItem&) const = default;
};

class ImageComboMirror : public Mirror {
 public:
  ImageComboMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    combo_ = new QComboBox;
    combo_->setEditable(false);
    SetWidget(combo_);
    TakeFocus(combo_);
    // Unlike currentIndexChanged, activated fires for the person's choice and not for SyncKind's
    // setCurrentIndex.
    QObject::connect(combo_, &QComboBox::activated, [this](int index) {
      if (Syncing() || index < 0) return;
      Queue([index](ui::Control& control) {
        auto& combo = static_cast<ui::ImageCombo&>(control);
        // The list may have shrunk before this runs. Qt counts rows from 0 and the model from 1:
        // row 2 is Item(3).
        if (index < combo.ComboItems().Count())
          combo.UserSelect(combo.ComboItems().Item(index + 1));
      });
    });
  }

 protected:
  void SyncKind(ui::Control& control) override {
    auto& combo = static_cast<ui::ImageCombo&>(control);
    const ui::ImageList* images = combo.ImageListRef();
    if (images && Changed(iconSize_, QSize(images->ImageWidth(), images->ImageHeight())))
      combo_->setIconSize(iconSize_);
    std::vector<ShownComboItem> items;
    for (const auto& item : combo.ComboItems())
      items.push_back({item->Text(), ImageListPicture(images, item->Image())});
    // Rows come and go at the end, with shown_ kept to the same length. Removing the first of
    // three items drops the last row and rewrites the other two below.
    while (combo_->count() < static_cast<int>(items.size())) {
      combo_->addItem(QString());
      shown_.emplace_back();
    }
    while (combo_->count() > static_cast<int>(items.size())) {
      combo_->removeItem(combo_->count() - 1);
      shown_.pop_back();
    }
    for (size_t i = 0; i < items.size(); ++i) {
      // The same picture name can mean another image in another list, so a new list redraws each
      // row; images_ is therefore updated only after the loop.
      if (shown_[i] == items[i] && images == images_) continue;
      const int at = static_cast<int>(i);
      combo_->setItemText(at, ToQt(items[i].text));
      const QPixmap pixmap = images ? ImageListPixmap(*images, items[i].picture) : QPixmap();
      combo_->setItemIcon(at, pixmap.isNull() ? QIcon() : QIcon(pixmap));
      shown_[i] = items[i];
      ++context_.updated;
    }
    images_ = images;
    const int current = combo.SelectedItem() ? combo.SelectedItem()->Index() - 1 : -1;
    // Compares with the widget's actual row, not a remembered one. That undoes a refused pick, and
    // also the row Qt selects by itself when the first item is added.
    if (combo_->currentIndex() != current) {
      combo_->setCurrentIndex(current);
      ++context_.updated;
    }
    // Qt shows the placeholder only while the current index is -1.
    if (Changed(text_, combo.Text())) combo_->setPlaceholderText(ToQt(text_));
  }

 private:
  QComboBox* combo_;
  std::vector<ShownComboItem> shown_;
  const ui::ImageList* images_ = nullptr;
  QSize iconSize_;
  std::string text_;
};

}  // namespace

void AddImageComboMirrors(MirrorRegistry& registry) {
  registry.Add("ImageCombo", MakeMirror<ImageComboMirror>);
}

}  // namespace uiqt
