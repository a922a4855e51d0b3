// The Template page: a line's repeating pattern of marks and gaps as a strip of squares (black a
// mark, white a gap) that clicks toggle and whose grey handle drags the pattern longer or
// shorter, under a ruler, and the interval a square stands for.
//
// The page edits a template: the object's own, or that of its line properties. A template
// alone is shown on a cartographic line of the page's own; a line without template is given a
// new one.
#include <algorithm>

#include "FieldRanges.h"
#include "display/Lines.h"
#include "modulestartup/ModuleApp.h"
#include "symbology/framework/HeapArray.h"
#include "symbology/framework/RunningObject.h"
#include "symbology/pages/LinePageIds.h"
#include "symbology/pages/LinePages.h"
#include "symbology/pages/SymbolCopy.h"
#include "symbology/pages/SymbolDialogPage.h"
#include "ui/ModuleState.h"
#include "ui/Painting.h"
#include "ui/WindowServices.h"
#include "win/Painting.h"

namespace symbology {

class CTemplatePage final : public SymbolDialogPage {
 public:
  CTemplatePage() : SymbolDialogPage(template_ids::kDialog) {
    using namespace template_ids;
    AddNumericFields({{FieldKind::Number, kIntervalEdit, kIntervalSpin, &interval_,
                       kUnsignedFieldRange, kUnsignedFieldRange, false}});
    HandleCommand(kClearButton, win::BN_CLICKED, [this] {
      squares_.Clear();
      SquaresEdited();
    });
    HandleMessageOf(win::WM_PAINT, [this](win::WPARAM, win::LPARAM) {
      PaintStrip();
      return win::LRESULT{0};
    });
    HandleMessageOf(win::WM_DRAWITEM, [this](win::WPARAM, win::LPARAM item) {
      const auto& draw = *reinterpret_cast<const win::DRAWITEMSTRUCT*>(item);
      if (draw.CtlID != static_cast<win::UINT>(kRuler)) return win::LRESULT{0};
      DrawRuler(draw);
      return win::LRESULT{1};
    });
    HandleMessageOf(win::WM_LBUTTONDOWN, [this](win::WPARAM wParam, win::LPARAM lParam) {
      ButtonDown(PointOf(lParam));
      return Control::DefaultMessage(win::WM_LBUTTONDOWN, wParam, lParam);
    });
    HandleMessageOf(win::WM_MOUSEMOVE, [this](win::WPARAM, win::LPARAM lParam) {
      if (ui::GetCapture() == hWnd()) DragHandle(PointOf(lParam).x);
      return win::LRESULT{0};
    });
    HandleMessageOf(win::WM_LBUTTONUP, [this](win::WPARAM, win::LPARAM) {
      if (ui::GetCapture() == hWnd()) ui::ReleaseCapture();
      return win::LRESULT{0};
    });
  }
  ~CTemplatePage() override {
    for (win::HGDIOBJ object : {gapBrush_, markBrush_, handleBrush_, handlePen_})
      if (object) win::DeleteObject(object);
  }

  // An object with neither a template nor line properties (the context object an editor hands
  // after the symbol) leaves the template and line the page holds.
  void InitFromObject(IUnknown* object) override {
    com::ComPtr<LineTemplate> lineTemplate;
    com::ComPtr<LineProperties> properties;
    com::QueryTo(object, &lineTemplate);
    com::QueryTo(object, &properties);
    if (!lineTemplate && !properties) return;
    if (!lineTemplate) properties->Template(lineTemplate.ReleaseAndGetAddressOf());
    template_ = lineTemplate;
    line_.Reset();
    com::QueryTo(object, &line_);
    if (!line_) {
      CreateRunningAs(display::CartographicLineSymbolClass::kClsid, &line_);
      GiveTemplateToLine();
    }
    if (!template_) {
      CreateRunningAs(display::LineTemplateClass::kClsid, &template_);
      GiveTemplateToLine();
    }
    if (!template_) return;
    template_->Interval(&interval_);
    LoadPatternFromTemplate();
  }

  // A template target takes a copy of the page's template; a target with line properties has
  // its template take the copy (a new template where it has none), or loses its template when
  // the page holds none.
  int32_t ApplyToObject(IUnknown* target) override {
    ui::ModuleStateScope moduleState(TheModuleApp().State());
    com::ComPtr<LineTemplate> targetTemplate;
    com::ComPtr<LineProperties> properties;
    com::QueryTo(target, &targetTemplate);
    com::QueryTo(target, &properties);
    if (!targetTemplate && !properties) return 0;
    WriteToSymbol();
    if (!properties) {
      CopyOntoTarget(template_.Get(), targetTemplate.Get());
      return 1;
    }
    if (!template_) {
      properties->SetTemplate(nullptr);
      return 1;
    }
    com::ComPtr<LineTemplate> existing;
    properties->Template(existing.ReleaseAndGetAddressOf());
    if (existing) {
      CopyOntoTarget(template_.Get(), existing.Get());
    } else if (SUCCEEDED(CreateRunningAs(display::LineTemplateClass::kClsid, &existing)) &&
               existing) {
      CopyOntoTarget(template_.Get(), existing.Get());
      properties->SetTemplate(existing.Get());
    }
    return 1;
  }

 protected:
  bool HoldsSymbol() const override { return static_cast<bool>(template_); }
  void WriteProperties() override {
    template_->SetInterval(interval_);
    SetPatternOnTemplate();
  }
  void ExchangeControls(ui::DataExchange& exchange) override { ExchangeNumericFields(exchange); }
  // A template whose lengths were not whole squares is written back rounded.
  void PrepareControls() override {
    PrepareNumericFields();
    const win::RECT strip = ui::GetWindowRect(ui::GetDlgItem(hWnd(), template_ids::kStrip));
    win::POINT topLeft{strip.left, strip.top};
    win::POINT bottomRight{strip.right, strip.bottom};
    ui::ScreenToClient(hWnd(), &topLeft);
    ui::ScreenToClient(hWnd(), &bottomRight);
    strip_ = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    gapBrush_ = win::CreateSolidBrush(kGapColor);
    markBrush_ = win::CreateSolidBrush(kMarkColor);
    handleBrush_ = win::CreateSolidBrush(kHandleColor);
    handlePen_ = win::CreatePen(win::PS_SOLID, 1, kHandleColor);
    WriteToSymbol();
    RedrawStrip();
  }

 private:
  static constexpr int32_t kMark = 1;
  static constexpr int32_t kGap = 0;
  static constexpr win::COLORREF kGapColor = 0xFFFFFF;
  static constexpr win::COLORREF kMarkColor = 0x000000;
  static constexpr win::COLORREF kHandleColor = 0x646464;
  // Squares lie 10 pixels apart, each 9 wide.
  static constexpr win::LONG kPitch = 10;
  static constexpr win::LONG kSquareWidth = 9;

  static win::POINT PointOf(win::LPARAM lParam) {
    return {static_cast<int16_t>(win::LOWORD(static_cast<uintptr_t>(lParam))),
            static_cast<int16_t>(win::HIWORD(static_cast<uintptr_t>(lParam)))};
  }

  void GiveTemplateToLine() {
    com::ComPtr<LineProperties> properties;
    if (SUCCEEDED(com::QueryTo(line_.Get(), &properties)) && properties)
      properties->SetTemplate(template_.Get());
  }

  // Each run of marks and the run of gaps after it make one pattern element.
  void SetPatternOnTemplate() {
    template_->ClearPatternElements();
    int32_t i = 0;
    while (i < squares_.Count()) {
      int32_t marks = 0;
      int32_t gaps = 0;
      while (i < squares_.Count() && squares_[i] == kMark) ++marks, ++i;
      while (i < squares_.Count() && squares_[i] == kGap) ++gaps, ++i;
      template_->AddPatternElement(marks, gaps);
    }
  }

  // A length that is not whole takes a square for its fraction too.
  void LoadPatternFromTemplate() {
    squares_.RemoveAt(squares_.Count(), 0);
    LONG elements = 0;
    template_->PatternElementCount(&elements);
    for (LONG element = 0; element < elements; ++element) {
      double mark = 0;
      double gap = 0;
      template_->PatternElement(element, &mark, &gap);
      for (int32_t n = 0; n < mark; ++n) squares_.InsertAt(kMark);
      for (int32_t n = 0; n < gap; ++n) squares_.InsertAt(kGap);
    }
  }

  // Inside the strip: a square below the handle toggles; the handle takes the mouse for a drag.
  void ButtonDown(win::POINT point) {
    if (point.x < strip_.left || point.x >= strip_.right || point.y < strip_.top ||
        point.y >= strip_.bottom)
      return;
    const int32_t index = (point.x - strip_.left) / kPitch;
    if (index < squares_.Count()) {
      squares_[index] = squares_[index] == kMark ? kGap : kMark;
      SquaresEdited();
    } else if (index == squares_.Count()) {
      ui::SetCapture(hWnd());
    }
  }

  // The handle follows the mouse: squares behind it go, gaps are added up to it.
  void DragHandle(win::LONG x) {
    x = std::clamp(x, strip_.left, strip_.right - kSquareWidth);
    const int32_t length = (x - strip_.left) / kPitch;
    const int32_t count = squares_.Count();
    if (length == count) return;
    if (length < count) squares_.RemoveAt(count - length);
    for (int32_t n = count; n < length; ++n) squares_.InsertAt(kGap);
    SquaresEdited();
  }

  void SquaresEdited() {
    if (!Initialised()) return;
    Edited();
    RedrawStrip();
  }
  void RedrawStrip() { ui::InvalidateRect(hWnd(), &strip_, false); }

  void PaintStrip() {
    win::PAINTSTRUCT paint;
    const win::HDC dc = ui::BeginPaint(hWnd(), &paint);
    // Nothing to show before the first activation made the brushes.
    for (int32_t i = 0; markBrush_ && i <= squares_.Count(); ++i) {
      const win::LONG left = strip_.left + kPitch * i + 1;
      const win::RECT square{left, strip_.top + 1, left + kSquareWidth, strip_.bottom - 1};
      const win::HBRUSH brush = i == squares_.Count()  ? handleBrush_
                                : squares_[i] == kMark ? markBrush_
                                                       : gapBrush_;
      win::FillRect(dc, square, brush);
    }
    ui::EndPaint(hWnd(), &paint);
  }

  // A tick every 10 pixels, every fifth one longer.
  void DrawRuler(const win::DRAWITEMSTRUCT& draw) {
    const win::HGDIOBJ before = win::SelectObject(draw.hDC, handlePen_);
    for (int i = 0; i <= 50; ++i) {
      const int x = draw.rcItem.left + 10 * i;
      win::MoveToEx(draw.hDC, x, draw.rcItem.bottom);
      win::LineTo(draw.hDC, x, draw.rcItem.top + (i % 5 == 0 ? 2 : 5));
    }
    win::SelectObject(draw.hDC, before);
  }

  double interval_ = 0;
  com::ComPtr<LineTemplate> template_;
  com::ComPtr<ILineSymbol> line_;
  HeapArray<int32_t> squares_;
  win::RECT strip_;
  win::HBRUSH gapBrush_ = 0;
  win::HBRUSH markBrush_ = 0;
  win::HBRUSH handleBrush_ = 0;
  win::HPEN handlePen_ = 0;
};

SymbolDialogPage* MakeTemplatePage(bool /*readOnly*/) {
  return new CTemplatePage();
}

}  // namespace symbology
