/*
 * Sets up the default properties of the line symbols and implements the parts that make up a line:
 * the dash template, the decoration and the decoration element with its positions. Pattern
 * elements, decoration elements and positions are each kept as indexed rows in the owning object's
 * properties, reached through a view built for each call. Edits call Changed() once the rows are
 * altered. The line painting code reads the same properties by name, so names and value types must
 * match on both sides.
 */
#include "display/Lines.h"

#include "Defaults.h"
#include "IndexedRows.h"
#include "display/Markers.h"
#include "display/SimpleSymbols.h"

namespace display {
namespace {

// One row for each dash: the mark's length, then the gap's, the order in which AddPatternElement
// passes them.
IndexedRows PatternRows(Properties& values) {
  return IndexedRows(values, "PatternCount", {"PatternMark", "PatternGap"});
}
IndexedRows ElementRows(Properties& values) {
  return IndexedRows(values, "ElementCount", {"Element"});
}
// The painting code reads "PositionCount" and "Position.0", "Position.1" and so on directly,
// without this view, so the names here can't change alone.
IndexedRows PositionRows(Properties& values) {
  return IndexedRows(values, "PositionCount", {"Position"});
}

// An absent value, or one that isn't a double, reads as 0 instead of throwing as std::get would.
double NumberAt(const IndexedRows& rows, std::string_view column, int32_t index) {
  const PropertyValue* value = rows.At(column, index);
  const double* number = value ? std::get_if<double>(value) : nullptr;
  return number ? *number : 0.0;
}

}  // namespace

HRESULT CartographicLineSymbolClass::FinalConstruct() {
  Defaults defaults = LineDefaults();
  // Cap and Join are indices into the painting code's tables, where 0 means a flat cap and a
  // mitered join.
  return WithLineProperties(defaults)
      .Value("Cap", int32_t{0})
      .Value("Join", int32_t{0})
      .Into(Values());
}

HRESULT HashLineSymbolClass::FinalConstruct() {
  Defaults defaults = LineDefaults();
  // The angle is added to the line's direction at each hash, so 45 slants the hashes against the
  // line; 0 would lay them along it.
  return WithLineProperties(defaults)
      .Value("Angle", 45.0)
      .Object<SimpleLineSymbolClass>("HashSymbol")
      .Into(Values());
}

HRESULT MarkerLineSymbolClass::FinalConstruct() {
  Defaults defaults = LineDefaults();
  return WithLineProperties(defaults).Object<SimpleMarkerSymbolClass>("Marker").Into(Values());
}

// With an XScale of 1 the pictures repeat at a step equal to the line's width.
HRESULT PictureLineSymbolClass::FinalConstruct() {
  return LineDefaults()
      .None("Picture")
      .Color("BackgroundColor", kWhite)
      .None("TransparentColor")
      .Value("XScale", 1.0)
      .Value("YScale", 1.0)
      .Flag("Rotate", false)
      .Flag("Swap", false)
      .Into(Values());
}

HRESULT LineTemplateClass::FinalConstruct() {
  // Writes the "PatternCount" of 0. A template without elements yields no dashes, so the line is
  // drawn solid.
  PatternRows(Values());
  // The interval multiplies marks and gaps when painting: a mark of 4 and a gap of 2 at interval
  // 1.5 are drawn 6 and 3 long. PatternElement returns the unscaled 4 and 2.
  return Defaults().Value("Interval", 1.0).Into(Values());
}

HRESULT LineTemplateClass::ClearPatternElements() {
  if (HRESULT hr = com::InjectedResult("LineTemplate.ClearPatternElements"); FAILED(hr)) return hr;
  PatternRows(Values()).Clear();
  Changed();
  return S_OK;
}

HRESULT LineTemplateClass::AddPatternElement(double mark, double gap) {
  if (HRESULT hr = com::InjectedResult("LineTemplate.AddPatternElement"); FAILED(hr)) return hr;
  IndexedRows rows = PatternRows(Values());
  rows.Insert(rows.Count(), {mark, gap});
  Changed();
  return S_OK;
}

HRESULT LineTemplateClass::PatternElementCount(LONG* count) {
  return com::Out(count, PatternRows(Values()).Count());
}

HRESULT LineTemplateClass::PatternElement(LONG index, double* mark, double* gap) {
  // Both outputs are checked before either is written, so a failed call leaves the two untouched.
  if (!mark || !gap) return E_POINTER;
  const IndexedRows rows = PatternRows(Values());
  if (!rows.Has(index)) return E_INVALIDARG;
  *mark = NumberAt(rows, "PatternMark", index);
  *gap = NumberAt(rows, "PatternGap", index);
  return S_OK;
}

HRESULT LineDecorationClass::FinalConstruct() {
  ElementRows(Values());
  return S_OK;
}

HRESULT LineDecorationClass::AddElement(LineDecorationElement* element) {
  if (!element) return E_POINTER;
  if (HRESULT hr = com::InjectedResult("LineDecoration.AddElement"); FAILED(hr)) return hr;
  IndexedRows rows = ElementRows(Values());
  // Appended, unlike a symbol's layers, which go in front: elements are painted in index order, so
  // a later one lies over the earlier ones. The same element may be added more than once.
  rows.Insert(rows.Count(), {com::ComPtr<IUnknown>(element)});
  Changed();
  return S_OK;
}

HRESULT LineDecorationClass::RemoveElement(LONG index) {
  if (HRESULT hr = com::InjectedResult("LineDecoration.RemoveElement"); FAILED(hr)) return hr;
  IndexedRows rows = ElementRows(Values());
  // Remove ignores a bad index without a word; the check turns it into an error and skips
  // Changed().
  if (!rows.Has(index)) return E_INVALIDARG;
  rows.Remove(index);
  Changed();
  return S_OK;
}

HRESULT LineDecorationClass::MoveElement(LineDecorationElement* element, LONG index) {
  if (!element) return E_POINTER;
  if (HRESULT hr = com::InjectedResult("LineDecoration.MoveElement"); FAILED(hr)) return hr;
  IndexedRows rows = ElementRows(Values());
  // Finds the first row holding the element, so of an element added twice the lower index moves.
  const int32_t from = rows.Find("Element", element);
  if (from < 0 || !rows.Has(index)) return E_INVALIDARG;
  rows.Move(from, index);
  Changed();
  return S_OK;
}

HRESULT LineDecorationClass::Element(LONG index, LineDecorationElement** element) {
  if (HRESULT hr = com::CheckOut(element); FAILED(hr)) return hr;
  const IndexedRows rows = ElementRows(Values());
  if (!rows.Has(index)) return E_INVALIDARG;
  // std::get relies on AddElement having stored the element as an IUnknown pointer; the query then
  // gives the caller its own reference.
  const auto& held = std::get<com::ComPtr<IUnknown>>(*rows.At("Element", index));
  return held->QueryInterface(LineDecorationElement::kIid, reinterpret_cast<void**>(element));
}

HRESULT LineDecorationClass::ElementCount(LONG* count) {
  return com::Out(count, ElementRows(Values()).Count());
}

HRESULT SimpleLineDecorationElementClass::FinalConstruct() {
  // The default position, 1.0 taken as a ratio, is the end of the line: on a path of 200 pixels
  // the arrow marker sits at 200, turned to the line's direction.
  PositionRows(Values()).Insert(0, {1.0});
  return Defaults()
      .Flag("PositionAsRatio", true)
      .Flag("FlipAll", false)
      .Flag("FlipFirst", false)
      .Flag("Rotate", true)
      .Object<ArrowMarkerSymbolClass>("Marker")
      .Into(Values());
}

HRESULT SimpleLineDecorationElementClass::AddPosition(double position) {
  if (HRESULT hr = com::InjectedResult("LineDecorationElement.AddPosition"); FAILED(hr)) return hr;
  IndexedRows rows = PositionRows(Values());
  // Stored as given, with no range check; PositionAsRatio decides at painting time whether it is a
  // share of the length or a distance in pixels.
  rows.Insert(rows.Count(), {position});
  Changed();
  return S_OK;
}

HRESULT SimpleLineDecorationElementClass::ClearPositions() {
  if (HRESULT hr = com::InjectedResult("LineDecorationElement.ClearPositions"); FAILED(hr))
    return hr;
  PositionRows(Values()).Clear();
  Changed();
  return S_OK;
}

HRESULT SimpleLineDecorationElementClass::PositionCount(LONG* count) {
  return com::Out(count, PositionRows(Values()).Count());
}

HRESULT SimpleLineDecorationElementClass::Position(LONG index, double* position) {
  if (!position) return E_POINTER;
  const IndexedRows rows = PositionRows(Values());
  if (!rows.Has(index)) return E_INVALIDARG;
  *position = NumberAt(rows, "Position", index);
  return S_OK;
}

HRESULT SimpleLineDecorationElementClass::Draw(win::HDC dc, ITransformation* transformation,
                                               IGeometry* line) {
  // The cast picks one interface of this object to pass on as the symbol to draw.
  return DrawSymbolAlong(static_cast<LineDecorationElement*>(this), kClsid, dc, transformation,
                         line);
}

}  // namespace display
