// The Line Decoration page: one simple decoration element, its number of positions spread
// evenly from the start of the line to its end, its flips, whether its marker turns with the
// line, and the marker.
#include "FieldRanges.h"
#include "display/Lines.h"
#include "display/Markers.h"
#include "symbology/framework/RunningObject.h"
#include "symbology/pages/LinePageIds.h"
#include "symbology/pages/LinePages.h"
#include "symbology/pages/SymbolDialogPageOf.h"
#include "ui/OptionButton.h"

namespace symbology {

// Data takes two ways to the element. The flips and the rotation pass through members and
// WriteProperties, while the positions and the marker are put into the element directly by their
// own handlers.
class CLineDecorationElementPage final : public SymbolDialogPageOf<SimpleLineDecorationElement> {
 public:
  CLineDecorationElementPage() : SymbolDialogPageOf(line_decoration_ids::kDialog) {
    using namespace line_decoration_ids;
    // The count is held as a double because the numeric fields work on doubles; PositionsChanged
    // casts it to a whole number.
    AddNumericFields({{FieldKind::Plain, kPositionsEdit, kPositionsSpin, &positions_,
                       kUnsignedFieldRange, kUnsignedFieldRange, false, false}});
    HandleCommand(kPositionsEdit, win::EN_CHANGE, [this] { PositionsChanged(); });
    WriteOnNotice(kFlipAllCheck, win::BN_CLICKED);
    WriteOnNotice(kFlipFirstCheck, win::BN_CLICKED);
    HandleCommand(kRotateRadio, win::BN_CLICKED, [this] { ChooseRotate(1); });
    HandleCommand(kFixedAngleRadio, win::BN_CLICKED, [this] { ChooseRotate(0); });
    HandleCommand(kSymbolButton, win::BN_CLICKED, [this] { ChooseMarker(); });
    InitFromObject(NewElement().Get());
  }

 protected:
  void ReadProperties() override {
    SimpleLineDecorationElement* element = WorkingSymbol();
    VARIANT_BOOL flag = VARIANT_FALSE;
    element->FlipAll(&flag);
    // VARIANT_TRUE is -1, while a check box exchanges 0 or 1, so each flag is converted here and
    // back again in WriteProperties.
    flipAll_ = flag == VARIANT_TRUE ? 1 : 0;
    element->FlipFirst(&flag);
    flipFirst_ = flag == VARIANT_TRUE ? 1 : 0;
    element->Rotate(&flag);
    rotate_ = flag == VARIANT_TRUE ? 1 : 0;
    LONG positions = 0;
    // The count comes through the element's other interface and is 0 if the element doesn't offer
    // it.
    if (auto placed = Positions()) placed->PositionCount(&positions);
    positions_ = positions;
  }
  // The positions are left out on purpose of safety for uneven ones: writing them here would space
  // them evenly whenever a flip changed. Only a change of the number does that.
  void WriteProperties() override {
    SimpleLineDecorationElement* element = WorkingSymbol();
    element->SetFlipAll(flipAll_ ? VARIANT_TRUE : VARIANT_FALSE);
    element->SetFlipFirst(flipFirst_ ? VARIANT_TRUE : VARIANT_FALSE);
    element->SetRotate(rotate_ ? VARIANT_TRUE : VARIANT_FALSE);
  }
  void ExchangeControls(ui::DataExchange& exchange) override {
    using namespace line_decoration_ids;
    ExchangeNumericFields(exchange);
    ui::DDX_Check(exchange, kFlipAllCheck, flipAll_);
    ui::DDX_Check(exchange, kFlipFirstCheck, flipFirst_);
  }
  void PrepareControls() override {
    using namespace line_decoration_ids;
    PrepareNumericFields();
    ItemAs<ui::OptionButton>(rotate_ ? kRotateRadio : kFixedAngleRadio).SetValue(true);
  }

 private:
  // The page's own element until it is given one: flipped at its first position, turning with
  // the line, with an arrow.
  static com::ComPtr<SimpleLineDecorationElement> NewElement() {
    com::ComPtr<SimpleLineDecorationElement> element;
    if (FAILED(CreateRunningAs(display::SimpleLineDecorationElementClass::kClsid, &element)) ||
        !element)
      return nullptr;
    element->SetFlipFirst(VARIANT_TRUE);
    element->SetFlipAll(VARIANT_FALSE);
    element->SetRotate(VARIANT_TRUE);
    // An arrow that can't be created is no failure: the element is still returned, with no marker
    // set here.
    com::ComPtr<MarkerSymbol> arrow;
    if (SUCCEEDED(CreateRunningAs(display::ArrowMarkerSymbolClass::kClsid, &arrow)) && arrow)
      element->SetMarker(arrow.Get());
    return element;
  }

  // Asks the working element for the interface that holds the positions; the result is null when
  // it has none, and callers test for that.
  com::ComPtr<LineDecorationElement> Positions() const {
    com::ComPtr<LineDecorationElement> element;
    com::QueryTo(WorkingSymbol(), &element);
    return element;
  }

  // The number typed replaces the positions by as many spread evenly.
  void PositionsChanged() {
    // An edit also sends EN_CHANGE when the program fills it. Without this test, setting up the
    // dialog could replace the element's positions with evenly spread ones.
    if (!Initialised()) return;
    UpdateData(true);
    if (auto element = Positions()) {
      // AddPosition adds to what is there, so the old positions must go first.
      element->ClearPositions();
      SetEvenPositions(*element.Get(), static_cast<LONG>(positions_));
    }
    MembersEdited();
  }
  // n positions: the start, then evenly up to the end.
  static void SetEvenPositions(LineDecorationElement& element, LONG n) {
    // Five positions give 0, 0.25, 0.5, 0.75 and 1. For a single one the test for k == 0 comes
    // first, which puts it at the start and avoids dividing by n - 1 = 0. Zero adds none.
    for (LONG k = 0; k < n; ++k)
      element.AddPosition(k == 0 ? 0.0 : k == n - 1 ? 1.0 : static_cast<double>(k) / (n - 1));
  }

  void ChooseRotate(int rotate) {
    rotate_ = rotate;
    Edited();
  }

  void ChooseMarker() {
    SimpleLineDecorationElement* element = WorkingSymbol();
    if (!element) return;
    com::ComPtr<MarkerSymbol> marker;
    element->Marker(marker.ReleaseAndGetAddressOf());
    // The chosen marker goes straight into the element, which is why no member holds it and
    // WriteProperties doesn't set it.
    SelectSubSymbol(marker.Get(), [element](MarkerSymbol* chosen) { element->SetMarker(chosen); });
  }

  double positions_ = 0;
  int flipAll_ = 0;
  int flipFirst_ = 0;
  int rotate_ = 0;
};

SymbolDialogPage* MakeLineDecorationElementPage(bool /*readOnly*/) {
  return new CLineDecorationElementPage();
}

}  // namespace symbology
