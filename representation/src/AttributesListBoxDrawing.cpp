// CAttributesListBox's drawing: rows with nested frames, header sections, icons, and values
// drawn by their attribute types or, where a type declines, as the text of a hidden combo or
// edit box printed into the row.
#include <algorithm>

#include "rendula/AttributesListBox.h"
#include "ui/MouseTracking.h"
#include "ui/Painting.h"
#include "ui/WindowServices.h"
#include "win/Gdi.h"
#include "win/Screen.h"

namespace representation {
namespace {

constexpr int kFrameStep = 3;  // pixels between nested frame lines
constexpr int kRightIconSize = 16;
constexpr int kRightIconInset = 3;
constexpr int kLeftIconOffset = 4;
constexpr int kTextPadding = 4;
constexpr int kHeaderIconSpace = 18;
constexpr int kLabelValueGap = 6;
// Space kept free to the right of the values. An icon takes 16 + 3 = 19 pixels from the row's
// indented edge; these 18, with the 3 or more that ValueRect adds through the indent, keep it
// clear of the value.
constexpr int kIconColumnWidth = 18;
constexpr int kNoIconColumnWidth = 2;
constexpr LONG kHeaderFontWeight = 700;
constexpr LONG kLabelFontWeight = 400;

void FillWith(win::HDC dc, const win::RECT& rect, win::HBRUSH brush, win::HPEN pen) {
  win::SelectObject(dc, pen);
  win::SelectObject(dc, brush);
  win::Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

void FrameLine(win::HDC dc, int x1, int y1, int x2, int y2) {
  // LineTo leaves out its end point, so a line from top to bottom stops one pixel short of bottom
  // and meets the next row's line without overlapping it.
  win::MoveToEx(dc, x1, y1);
  win::LineTo(dc, x2, y2);
}

// The rectangle of a row drawn at `rect`, indented by its level on both sides.
win::RECT Indented(const win::RECT& rect, LONG level) {
  // A negative level counts as 0; level 2 moves both sides in by 6 pixels.
  const int indent = kFrameStep * std::max<LONG>(level, 0);
  return {rect.left + indent, rect.top, rect.right - indent, rect.bottom};
}

bool RectHolds(const win::RECT& rect, win::POINT point) {
  // The left and top edges belong to the rectangle, the right and bottom ones do not. An empty
  // rectangle, as GetRightIconRect returns for a missing row, therefore holds no point.
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
         point.y < rect.bottom;
}

bool IsEmptyRect(const win::RECT& rect) {
  return rect.right <= rect.left || rect.bottom <= rect.top;
}

// Gives the control the zone's width, keeps its height and centres it on the zone (pixels).
void PlaceCentred(ui::Control& control, const win::RECT& zone) {
  // Controls measure in twips, zones in pixels. A control 360 twips high is 24 pixels at 15 twips
  // per pixel; on a zone from 40 to 60 its top becomes (100 - 24) / 2 = 38, so it overhangs the
  // zone by 2 pixels above and below.
  const int height = control.Height() / win::TwipsPerPixelY();
  const int top = (zone.top + zone.bottom - height) / 2;
  control.Move(zone.left * win::TwipsPerPixelX(), top * win::TwipsPerPixelY(),
               (zone.right - zone.left) * win::TwipsPerPixelX());
}

// A window prints itself from the device context's origin: the origin moves to where the
// child sits in the list for the time of its printing.
void PrintWhereItSits(ui::Control& child, win::HDC dc) {
  win::POINT previous{};
  // The offset is added to the origin already set in the context, and that origin is put back
  // afterwards; otherwise what is drawn next, such as the focus rectangle, would be shifted.
  win::OffsetViewportOrgEx(dc, child.Left() / win::TwipsPerPixelX(),
                           child.Top() / win::TwipsPerPixelY(), &previous);
  ui::SendMessage(child.hWnd(), win::WM_PRINT, dc, win::PRF_CLIENT | win::PRF_NONCLIENT);
  win::SetViewportOrgEx(dc, previous.x, previous.y);
}

}  // namespace

void CAttributesListBox::CreateBkgroundBrushAndPen() {
  const win::COLORREF colour = win::GetSysColor(readOnly_ ? win::COLOR_BTNFACE : win::COLOR_WINDOW);
  if (!backgroundBrush_) backgroundBrush_ = win::CreateSolidBrush(colour);
  if (!backgroundPen_) backgroundPen_ = win::CreatePen(win::PS_SOLID, 1, colour);
}

// The window's font, or the first ancestor's that has one, in bold; and at normal weight for
// the labels of the other rows.
void CAttributesListBox::CreateHeaderFont() {
  if (headerFont_) return;
  const ui::Control* holder = this;
  while (holder->Container() && holder->Font() == ui::StdFont{}) holder = holder->Container();
  const ui::StdFont& font = holder->Font();
  win::LOGFONTW description;
  // Points become pixels at 96 per inch, and the negative sign asks for the character height
  // without internal leading. A size of 9 gives -12; a size of 10 gives 13.83, cut to -13.
  description.lfHeight = -static_cast<LONG>(font.size * 96 / 72 + 0.5);
  description.lfWeight = kHeaderFontWeight;
  description.lfItalic = font.italic;
  // One element is held back for the terminating zero, so a longer font name is cut short.
  const size_t length = std::min(font.name.size(), std::size(description.lfFaceName) - 1);
  for (size_t i = 0; i < length; ++i) description.lfFaceName[i] = font.name[i];
  headerFont_ = win::CreateFontIndirect(description);
  description.lfWeight = kLabelFontWeight;
  labelFont_ = win::CreateFontIndirect(description);
}

win::RECT CAttributesListBox::GetRightIconRect(const win::RECT& indented) {
  // For a row from 40 to 60 whose indented right edge is 200, the icon spans 181 to 197 across and
  // 42 to 58 down. Drawing, hover and click tests share this calculation, so the icon reacts where
  // it is seen.
  const int right = indented.right - kRightIconInset;
  const int top = (indented.top + indented.bottom - kRightIconSize) / 2;
  return {right - kRightIconSize, top, right, top + kRightIconSize};
}

void CAttributesListBox::DrawItem(const win::DRAWITEMSTRUCT& draw) {
  if (!drawingEnabled_) return;
  const win::HDC dc = draw.hDC;
  const win::RECT& rect = draw.rcItem;
  // The row is cleared in the face colour before the early return, so a hidden or missing row
  // comes out blank. Insertion rows keep this background.
  FillWith(dc, rect, faceBrush_, facePen_);
  representation::ItemData* row = Row(static_cast<int>(draw.itemID));
  if (!row || row->kind == representation::ItemData::kHiddenRow) return;
  CreateBkgroundBrushAndPen();
  CreateHeaderFont();

  if (row->kind != representation::ItemData::kInsertionRow) {
    FillWith(dc, rect, backgroundBrush_, backgroundPen_);
    win::SelectObject(dc, framePen_);
    if (draw.itemID == 0) FrameLine(dc, rect.left, rect.top, rect.right, rect.top);
    // A row draws the side lines of its enclosing levels along with its own: level 2 puts lines at
    // insets 0, 3 and 6 on both sides. Rows below one another continue these lines, and that makes
    // the nested frames.
    for (LONG pair = 0; pair <= row->level; ++pair) {
      const int inset = kFrameStep * pair;
      FrameLine(dc, rect.left + inset, rect.top, rect.left + inset, rect.bottom);
      FrameLine(dc, rect.right - 1 - inset, rect.top, rect.right - 1 - inset, rect.bottom);
    }
  }
  win::RECT indented = Indented(rect, row->level);
  if (row->kind == representation::ItemData::kHeaderRow)
    FillWith(dc, indented, frameBrush_, framePen_);
  // Drawn after the header's fill, which would otherwise cover the icon.
  if (row->rightIcon != representation::ItemData::kNoIcon) {
    const win::RECT icon = GetRightIconRect(indented);
    win::ImageList_Draw(images_, row->rightIcon, dc, icon.left, icon.top, win::ILD_TRANSPARENT);
  }
  if (row->kind == representation::ItemData::kSeparatorRow) {
    win::SelectObject(dc, framePen_);
    // Closes the frame of the row's level at the bottom, on the last pixel line inside the row.
    FrameLine(dc, indented.left, indented.bottom - 1, indented.right, indented.bottom - 1);
    return;
  }
  win::RECT text = indented;
  if (row->leftIcon != representation::ItemData::kNoIcon) {
    const int x = indented.left + kLeftIconOffset;
    win::ImageList_Draw(images_, row->leftIcon, dc, x,
                        (indented.top + indented.bottom - kRightIconSize) / 2,
                        win::ILD_TRANSPARENT);
    text.left = x + kRightIconSize;
  }
  std::string label = row->label;
  // One device context may draw several rows: the header's bold font serves its own text, and
  // every other row's label is drawn in the font its value zone is measured in.
  if (row->kind == representation::ItemData::kHeaderRow) {
    win::SelectObject(dc, headerFont_);
    win::SetTextColor(dc, win::RGB(255, 255, 255));
    text.right -= kHeaderIconSpace;
  } else {
    win::SelectObject(dc, labelFont_);
    win::SetTextColor(dc, win::GetSysColor(win::COLOR_WINDOWTEXT));
    if (!label.empty()) label += ":";
  }
  text.left += kTextPadding;
  win::SetBkMode(dc, win::TRANSPARENT);
  win::DrawText(dc, label, text, win::DT_SINGLELINE | win::DT_VCENTER);
  if (row->kind != representation::ItemData::kValueRow) return;
  // The label font must be selected in the context here, because the first call measures the
  // labels with it and fixes the value column for all rows.
  const win::RECT zone = ValueRect(dc, rect);
  DrawItemValue(row, dc, zone);
  if (draw.itemState & win::ODS_SELECTED) {
    // Selection is shown around the label part alone; the rectangle ends 2 pixels before the value
    // zone.
    win::RECT focus{text.left - 2, rect.top, zone.left - 2, rect.bottom};
    win::DrawFocusRect(dc, focus);
  }
}

win::RECT CAttributesListBox::ValueRect(win::HDC dc, const win::RECT& rect) {
  // Two zeros mean that the column has not been measured yet. It is measured once over all value
  // rows and kept until the edges are zeroed again, as OnSize does. A measured left edge is at
  // least the 6 pixels of the gap, so it cannot be mistaken for an unmeasured one.
  if (valueLeft_ == 0 && valueRight_ == 0) {
    LONG widest = 0;
    int deepest = 0;
    for (const auto& row : rows_) {
      if (!row || row->kind != representation::ItemData::kValueRow) continue;
      widest = std::max(widest, win::GetTextExtent(dc, row->label + ":").cx);
      deepest = std::max(deepest, kFrameStep * std::max<LONG>(row->level, 0) + kFrameStep);
    }
    // With a deepest level of 1 (3 + 3 = 6 pixels), a widest label of 80 and a client width of 240
    // with the icon column, the values run from 6 + 80 + 6 = 92 to 240 - 6 - 18 = 216.
    valueLeft_ = deepest + widest + kLabelValueGap;
    valueRight_ = ui::GetClientRect(hWnd()).right - deepest -
                  (reserveIconColumn_ ? kIconColumnWidth : kNoIconColumnWidth);
    // In a very narrow window the right edge can fall left of the left one; the editors then get
    // width 0 instead of a negative width.
    const int32_t width = std::max<LONG>(valueRight_ - valueLeft_, 0) * win::TwipsPerPixelX();
    if (valueCombo_) valueCombo_->SetWidth(width);
    if (valueEdit_) valueEdit_->SetWidth(width);
  }
  return {valueLeft_, rect.top, valueRight_, rect.bottom};
}

void CAttributesListBox::DrawItemValue(representation::ItemData* item, win::HDC dc,
                                       const win::RECT& zone) {
  // Recorded at each drawing, even when no value can be shown, because clicks are tested against
  // this rectangle and the editors are placed on it.
  item->valueZone = zone;
  if (!context_) return;
  // In field mode the row shows the name of its field, and the attribute's type is not asked.
  if (displayFields_) {
    std::string name;
    context_->GetFieldName(item, name);
    DrawTextInCombo(dc, zone, name);
    return;
  }
  com::Variant value;
  context_->GetValue(item, &value);
  com::ComPtr<IGraphicAttributeType> type;
  if (!item->owner || FAILED(item->owner->Type(item->attributeId, type.ReleaseAndGetAddressOf())) ||
      !type)
    return;
  if (const auto units = type.As<IGraphicAttributeUnits>()) {
    com::Variant shown;
    // When the conversion fails, the stored value is shown as it is.
    if (SUCCEEDED(units->ToUnits(value, units_, &shown))) value = shown;
  }
  VARIANT_BOOL drawn = VARIANT_FALSE;
  // The type has the first say. If it leaves drawn false, its text is printed in the look of a
  // combo for types with a value list and of an edit box for the others.
  type->DrawValue(dc, zone, readOnly_ ? VARIANT_TRUE : VARIANT_FALSE, value, &drawn);
  if (drawn == VARIANT_TRUE) return;
  com::Bstr text;
  type->ValueToString(value, &text);
  if (type.As<IGraphicAttributeValueList>())
    DrawTextInCombo(dc, zone, text.str());
  else
    DrawTextInEdit(dc, zone, text.str());
}

void CAttributesListBox::DrawTextInCombo(win::HDC dc, const win::RECT& zone,
                                         const std::string& text) {
  if (!valueCombo_) return;
  // The combo open as an editor keeps its items: the text is printed as an edit box's.
  if (editedItem_ != -1 && valueCombo_->Visible()) {
    DrawTextInEdit(dc, zone, text);
    return;
  }
  // The same combo prints values and serves as the editor, so each drawing replaces its items.
  // Code that opens it for editing must fill it again first.
  valueCombo_->Clear();
  valueCombo_->AddItem(text);
  valueCombo_->SetListIndex(0);
  MoveCombo(zone);
  valueCombo_->SetVisible(true);
  PrintWhereItSits(*valueCombo_, dc);
  // Hidden again at once, because EndEdit takes a visible combo as the sign of an open editor.
  HideCombo();
}

void CAttributesListBox::DrawTextInEdit(win::HDC dc, const win::RECT& zone,
                                        const std::string& text) {
  if (!printEdit_) return;
  // A box apart from valueEdit_, so repainting rows while the user types leaves the typed text
  // alone. It takes over the editor's height so that printed and edited text sit alike in the row.
  printEdit_->SetText(text);
  if (valueEdit_) printEdit_->SetHeight(valueEdit_->Height());
  PlaceCentred(*printEdit_, zone);
  printEdit_->SetVisible(true);
  PrintWhereItSits(*printEdit_, dc);
  printEdit_->SetVisible(false);
}

// The combo's closed height is fixed; it is centred on the zone.
void CAttributesListBox::MoveCombo(const win::RECT& zone) {
  PlaceCentred(*valueCombo_, zone);
}

void CAttributesListBox::HideCombo() {
  if (valueCombo_) valueCombo_->SetVisible(false);
}

void CAttributesListBox::MoveEdit(const win::RECT& zone) {
  PlaceCentred(*valueEdit_, zone);
}

void CAttributesListBox::HideEdit() {
  if (valueEdit_) valueEdit_->SetVisible(false);
}

bool CAttributesListBox::OnEraseBkgnd(win::HDC dc) {
  const win::RECT client = ui::GetClientRect(hWnd());
  // Also covers the area below the last row, which DrawItem does not reach.
  win::FillRect(dc, client, faceBrush_);
  return true;
}

void CAttributesListBox::OnSize(win::UINT, int, int) {
  // Sends ValueRect back to measuring at the next drawing, which also gives the editors their new
  // width.
  valueLeft_ = valueRight_ = 0;
  ui::InvalidateRect(hWnd(), nullptr, true);
}

win::RECT CAttributesListBox::GetRightIconRect(int item) const {
  const representation::ItemData* row = Row(item);
  return row ? GetRightIconRect(Indented(ItemRect(item), row->level)) : win::RECT{};
}

void CAttributesListBox::HighlightRect(int item) {
  HighlightRect(GetRightIconRect(item));
}

void CAttributesListBox::HighlightRect(const win::RECT& rect) {
  const win::HDC dc = win::GetDC(hWnd());
  // Painted straight onto the window over the row's own icon, outside DrawItem. The next repaint
  // of the area brings the plain icon back, and ClearHover relies on that.
  win::ImageList_Draw(images_, representation::ItemData::kHoverIcon, dc, rect.left, rect.top,
                      win::ILD_TRANSPARENT);
  win::ReleaseDC(hWnd(), dc);
}

void CAttributesListBox::OnMouseMove(win::UINT, win::POINT point) {
  if (readOnly_) return;
  const int index = ItemFromPoint(point);
  if (const representation::ItemData* row = Row(index);
      row && (row->rightIcon == representation::ItemData::kOverriddenIcon ||
              row->rightIcon == representation::ItemData::kOtherSourceIcon)) {
    const win::RECT icon = GetRightIconRect(index);
    if (RectHolds(icon, point)) {
      hoverRect_ = icon;
      // One TME_LEAVE request yields one WM_MOUSELEAVE, so it is renewed on each move over the
      // icon. That message removes the highlight when the pointer leaves the list without a
      // further move inside it.
      win::TRACKMOUSEEVENT leave;
      leave.dwFlags = win::TME_LEAVE;
      leave.hwndTrack = hWnd();
      ui::TrackMouseEvent(leave);
      HighlightRect(index);
      return;
    }
  }
  ClearHover();
}

void CAttributesListBox::ClearHover() {
  // Reached on each mouse move away from an active icon, so it returns without a repaint when no
  // highlight stands.
  if (IsEmptyRect(hoverRect_)) return;
  ui::InvalidateRect(hWnd(), &hoverRect_, true);
  hoverRect_ = {};
}

bool CAttributesListBox::OnSetCursor() {
  SetMousePointer(ui::vbArrow);
  return true;
}

}  // namespace representation
