// The effect readers and the sub-symbol list helpers of VexloUtils.
#include <algorithm>
#include <initializer_list>

#include "ModelCalls.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/QueryMember.h"
#include "grid/GraphicParameterCodes.h"
#include "grid/VexloUtils.h"
#include "grid/VexloUtilsEffects.h"
#include "schematic/Classes.h"
#include "ui/HFlexGrid.h"

namespace designer::VexloUtils {

namespace {

using Code = GraphicParameterCode;
using Codes = std::initializer_list<Code>;

// The codes each reader knows besides the general one, which knows every code with a list.
constexpr Codes kValueCodes = {Code::LineStyle,       Code::FillStyle,      Code::HatchStyle,
                               Code::TextAlignment,   Code::Symmetry,       Code::Visibility,
                               Code::FrameVisibility, Code::FrameFillStyle, Code::FrameLineStyle,
                               Code::FrameHatchStyle};
// Symmetry is not among these, though DisplayEnumEffectValue knows it: a sub-symbol's symmetry
// leaves the cell as it was.
constexpr Codes kSubSymbolCodes = {Code::LineStyle, Code::FillStyle, Code::HatchStyle,
                                   Code::TextAlignment, Code::Visibility};
// The only one of these lists with Detectability, Highlighting and Selectability; the general
// reader finds such codes through their value lists instead.
constexpr Codes kPoleCodes = {Code::LineStyle, Code::Detectability, Code::Visibility,
                              Code::Highlighting, Code::Selectability};
// Has the frame styles that the sub-symbol list lacks, but neither alignment nor visibility.
constexpr Codes kHighlightCodes = {
    Code::LineStyle,      Code::FillStyle,      Code::HatchStyle,     Code::FrameVisibility,
    Code::FrameFillStyle, Code::FrameLineStyle, Code::FrameHatchStyle};

bool Knows(Codes codes, Code code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Sets the cell to the label of `stored` when the code's lists hold the number.
void ShowLabel(ui::HFlexGrid& grid, int32_t row, int32_t column, Code code, int32_t stored) {
  // A number that the lists do not hold writes nothing, so the cell keeps its earlier text.
  if (const VocabularyEntry* entry = FindCodeValue(code, stored))
    grid.SetTextMatrix(row, column, EffectLabel(entry->labelId));
}

// Asks `isSet`, then reads the value with `get`, as a 32-bit integer, for a known code.
template <class IsSet, class Get>
void ShowStored(ui::HFlexGrid& grid, int32_t row, int32_t column, Code code, bool known,
                IsSet&& isSet, Get&& get) {
  VARIANT_BOOL set = VARIANT_FALSE;
  com::ThrowIfFailed(isSet(&set));
  // An unset effect leaves the cell untouched; a caller that reuses a row must clear the cell
  // itself.
  if (set == VARIANT_FALSE) return;
  com::Variant value;
  com::ThrowIfFailed(get(&value));
  const int32_t stored = com::ToInt32(value);
  // The check comes last, so even for an unknown code the value is fetched, and a failing call
  // throws although nothing would have been shown.
  if (known) ShowLabel(grid, row, column, code, stored);
}

}  // namespace

// Here a code counts as known when it has at least one value list, so a code given a list later
// needs no change in this reader. The caller chooses the column, while the sub-symbol, pole and
// highlight readers write to column 1.
void DisplayEnumObjectEffect(ui::HFlexGrid& grid, int32_t row, GraphicParameterCode code,
                             IUnknown* owner, int32_t column) {
  auto effects = com::QueryMember<IEffectOwner>(owner);
  const LONG number = CodeNumber(code);
  ShowStored(
      grid, row, column, code, !CodeValueLists(code).empty(),
      [&](VARIANT_BOOL* set) { return effects->IsEffectSet(number, set); },
      [&](com::Variant* value) { return effects->GetEffect(number, value); });
}

// Takes a value already at hand, so there is no check whether an effect is set. Unlike the other
// readers it also writes something for a code it does not know.
void DisplayEnumEffectValue(ui::HFlexGrid& grid, int32_t row, GraphicParameterCode code,
                            const com::Variant& value, int32_t column) {
  if (Knows(kValueCodes, code)) {
    ShowLabel(grid, row, column, code, com::ToInt32(value));
  } else {
    // Codes outside the list appear as the plain text of their value. That includes Detectability,
    // which the pole reader would show as a label.
    grid.SetTextMatrix(row, column, com::ToText(value));
  }
}

// The sub-symbol's name and the code together select the effect; both lambdas must pass the same
// pair, or the check and the read would concern different effects.
void DisplayEnumSubSymbolEffect(ui::HFlexGrid& grid, int32_t row, GraphicParameterCode code,
                                IUnknown* owner, const std::string& subSymbol) {
  auto effects = com::QueryMember<ISubSymbolEffectOwner>(owner);
  const LONG number = CodeNumber(code);
  ShowStored(
      grid, row, 1, code, Knows(kSubSymbolCodes, code),
      [&](VARIANT_BOOL* set) { return effects->IsSubSymbolEffectSet(subSymbol, number, set); },
      [&](com::Variant* value) { return effects->GetSubSymbolEffect(subSymbol, number, value); });
}

// Works like the sub-symbol reader, with the pole's name as the key and its own interface and code
// list.
void DisplayEnumPoleEffect(ui::HFlexGrid& grid, int32_t row, GraphicParameterCode code,
                           IUnknown* owner, const std::string& pole) {
  auto effects = com::QueryMember<IPoleEffectOwner>(owner);
  const LONG number = CodeNumber(code);
  ShowStored(
      grid, row, 1, code, Knows(kPoleCodes, code),
      [&](VARIANT_BOOL* set) { return effects->IsPoleEffectSet(pole, number, set); },
      [&](com::Variant* value) { return effects->GetPoleEffect(pole, number, value); });
}

// The project itself holds these effects, so no interface is queried and the code alone is the
// key.
void DisplayEnumHighlightEffect(ui::HFlexGrid& grid, int32_t row, GraphicParameterCode code,
                                IVxProject* project) {
  IVxProject& highlights = Required(project);
  const LONG number = CodeNumber(code);
  ShowStored(
      grid, row, 1, code, Knows(kHighlightCodes, code),
      [&](VARIANT_BOOL* set) { return highlights.IsHighlightEffectSet(number, set); },
      [&](com::Variant* value) { return highlights.GetHighlightEffect(number, value); });
}

com::ComPtr<IVxSubSymbolList> GetSymbol(IVxLibrarySymbol* symbol) {
  com::ComPtr<IVxSubSymbolList> subSymbols;
  com::ThrowIfFailed(Required(symbol).SubSymbols(subSymbols.ReleaseAndGetAddressOf()));
  return subSymbols;
}

// Goes from the element type's SymbolName effect to the project's symbol of that name and on to
// its sub-symbols. Whichever link is absent, the caller gets an empty list and not null; a failing
// call still throws.
com::ComPtr<IVxSubSymbolList> GetElementTypeSymbol(IVxElementType* elementType,
                                                   IVxProject* project) {
  IVxElementType& type = Required(elementType);
  const LONG symbolName = CodeNumber(GraphicParameterCode::SymbolName);
  std::string name;
  VARIANT_BOOL set = VARIANT_FALSE;
  com::ThrowIfFailed(type.IsEffectSet(symbolName, &set));
  // Without the effect the name stays empty, which skips the search below just as a stored empty
  // name does.
  if (set != VARIANT_FALSE) {
    com::Variant value;
    com::ThrowIfFailed(type.GetEffect(symbolName, &value));
    name = com::ToText(value);
  }
  com::ComPtr<IVxSubSymbolList> subSymbols;
  if (!name.empty()) {
    com::ComPtr<IVxLibrarySymbol> symbol;
    // The project is required only here, so an element type without a symbol name can be asked
    // without one.
    com::ThrowIfFailed(Required(project).GetSymbol(name, symbol.ReleaseAndGetAddressOf()));
    if (symbol) subSymbols = GetSymbol(symbol.Get());
  }
  // Covers three cases at once: no name, no symbol of that name, and a symbol that returned no
  // list.
  if (!subSymbols)
    com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxSubSymbolList, &subSymbols));
  return subSymbols;
}

}  // namespace designer::VexloUtils
