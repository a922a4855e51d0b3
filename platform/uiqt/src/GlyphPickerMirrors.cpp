// The glyph picker: the fonts in a list above a grid of the chosen font's characters. A click on
// a character or a font chosen in the list is the person's pick; the model's font and selected
// character show as the list's entry and the grid's current cell.
#include <QComboBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <string>

#include "Mirror.h"
#include "StandardMirrors.h"
#include "ui/GlyphPicker.h"

namespace uiqt {
namespace {

constexpr int kGlyphColumns = 16;

class GlyphPickerMirror : public Mirror {
 public:
  GlyphPickerMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    fonts_ = new QComboBox(widget);
    fonts_->addItems(QFontDatabase::families());
    layout->addWidget(fonts_);
    constexpr int count = ui::GlyphPicker::kLastChar - ui::GlyphPicker::kFirstChar + 1;
    glyphs_ = new QTableWidget((count + kGlyphColumns - 1) / kGlyphColumns, kGlyphColumns, widget);
    glyphs_->horizontalHeader()->hide();
    glyphs_->verticalHeader()->hide();
    // Every column in view: narrow cells share the width, rows a line of text high.
    glyphs_->horizontalHeader()->setMinimumSectionSize(1);
    glyphs_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    glyphs_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    glyphs_->verticalHeader()->setMinimumSectionSize(1);
    glyphs_->verticalHeader()->setDefaultSectionSize(glyphs_->fontMetrics().height() + 6);
    glyphs_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    glyphs_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int code = ui::GlyphPicker::kFirstChar; code <= ui::GlyphPicker::kLastChar; ++code) {
      auto* item = new QTableWidgetItem(QString(QChar(code)));
      item->setTextAlignment(Qt::AlignCenter);
      const auto [row, col] = CellOf(code);
      glyphs_->setItem(row, col, item);
    }
    layout->addWidget(glyphs_);
    SetWidget(widget);
    TakeFocus(glyphs_);
    QObject::connect(glyphs_, &QTableWidget::cellClicked, [this](int row, int col) {
      const int code = ui::GlyphPicker::kFirstChar + row * kGlyphColumns + col;
      if (Syncing() || code > ui::GlyphPicker::kLastChar) return;
      Queue([code](ui::Control& control) {
        static_cast<ui::GlyphPicker&>(control).UserChooseChar(code);
      });
    });
    QObject::connect(fonts_, &QComboBox::activated, [this](int index) {
      if (Syncing()) return;
      const std::string name = fonts_->itemText(index).toStdString();
      Queue([name](ui::Control& control) {
        static_cast<ui::GlyphPicker&>(control).UserChooseFont(name);
      });
    });
  }

 protected:
  void SyncKind(ui::Control& control) override {
    auto& picker = static_cast<ui::GlyphPicker&>(control);
    if (Changed(fontName_, picker.FontName())) {
      const QString family = QString::fromStdString(fontName_);
      // A font the system lacks still shows by name; Qt draws its nearest.
      if (!family.isEmpty() && fonts_->findText(family) < 0) fonts_->addItem(family);
      fonts_->setCurrentIndex(fonts_->findText(family));
      QFont font = glyphs_->font();
      if (!family.isEmpty()) font.setFamily(family);
      for (int row = 0; row < glyphs_->rowCount(); ++row)
        for (int col = 0; col < glyphs_->columnCount(); ++col)
          if (QTableWidgetItem* item = glyphs_->item(row, col)) item->setFont(font);
    }
    if (Changed(selected_, picker.SelectedChar())) {
      if (selected_ >= ui::GlyphPicker::kFirstChar && selected_ <= ui::GlyphPicker::kLastChar) {
        const auto [row, col] = CellOf(selected_);
        glyphs_->setCurrentCell(row, col);
      } else {
        glyphs_->clearSelection();
      }
    }
  }

 private:
  static std::pair<int, int> CellOf(int code) {
    const int at = code - ui::GlyphPicker::kFirstChar;
    return {at / kGlyphColumns, at % kGlyphColumns};
  }

  QComboBox* fonts_;
  QTableWidget* glyphs_;
  std::string fontName_ = "\n";  // no font's name: the first sync shows the model's
  int32_t selected_ = -1;
};

}  // namespace

void AddGlyphPickerMirrors(MirrorRegistry& registry) {
  registry.Add("GlyphPicker", MakeMirror<GlyphPickerMirror>);
}

}  // namespace uiqt
