// Replay: a window's drawing record painted with a QPainter, and the toolkit's pixels as
// images. The record is what the window drew at its last painting, else what it draws when
// printed (WM_PRINT), so owner-drawn buttons and picture boxes show what the program drew.
#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <memory>
#include <vector>

#include "Mirror.h"
#include "ui/ListControl.h"
#include "win/Gdi.h"

namespace uiqt {

QColor ColorOf(win::COLORREF color);
// An OLE colour of the model (a system colour with the high bit) as a COLORREF.
win::COLORREF ColorRefOf(int32_t oleColor);
QImage ImageOf(const win::BitmapData& pixels);
void ReplayCalls(QPainter& painter, const std::vector<win::DrawCall>& calls);
// The window's record: its last painting, else its printing into a fresh device context.
std::vector<win::DrawCall> RecordOf(ui::Control& window, const DisplayContext& context);
// What the window draws when printed now (WM_PRINT into a fresh device context).
std::vector<win::DrawCall> PrintOf(ui::Control& window);
// What the list's owner draws for each item, one item high each, as a dropped list shows them.
std::vector<std::vector<win::DrawCall>> DrawnItemsOf(ui::ListControl& list, int32_t width,
                                                     int32_t height);

// A widget that shows a picture (stretched or at its own size) and then a drawing record.
class RecordWidget : public QWidget {
 public:
  explicit RecordWidget(QWidget* parent = nullptr) : QWidget(parent) {}
  void SetPicture(QImage picture, bool stretch);
  void SetCalls(std::vector<win::DrawCall> calls);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  bool stretch_ = false;
  std::vector<win::DrawCall> calls_;
};

}  // namespace uiqt
