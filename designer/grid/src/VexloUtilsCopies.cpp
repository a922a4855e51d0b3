// The settings copies of VexloUtils.
#include "grid/VexloUtilsCopies.h"

#include <initializer_list>

#include "FilterEffect.h"
#include "ModelCalls.h"
#include "com/ComError.h"
#include "com/QueryMember.h"
#include "grid/GraphicParameterCodes.h"

namespace designer::VexloUtils {

namespace {

using Code = GraphicParameterCode;
using Codes = std::initializer_list<Code>;

// The codes of each step, in the order they are copied.
constexpr Codes kLabelEffects = {Code::DecimalPrecision, Code::InterlineSpacing,
                                 Code::LabelDisplayMode};
// CopyPropertySettings copies these in the modes All and Link alone; in another mode the target
// keeps its own label positions.
constexpr Codes kLabelPositions = {Code::LabelAbsolutePosition, Code::LabelPlacement,
                                   Code::LabelRelativePosition};
constexpr Codes kTextEffects = {
    Code::LabelPort,    Code::LegendNotes,   Code::LegendVisibility, Code::PropertyStatus,
    Code::StringLength, Code::TextAlignment, Code::TextAngle,        Code::TextBackgroundColor,
    Code::TextColor,    Code::TextFont,      Code::TextSeparator,    Code::TextSize};

// CopyElementTypeEffects takes no mode, so this one list decides what an element type passes on; a
// code left out here stays behind on the source.
constexpr Codes kElementTypeEffects = {
    Code::Detectability,    Code::FillColor,       Code::FillStyle,        Code::FrameFillColor,
    Code::FrameFillStyle,   Code::FrameHatchStyle, Code::FrameLineColor,   Code::FrameLineStyle,
    Code::FrameLineWidth,   Code::FrameVisibility, Code::HatchStyle,       Code::Highlighting,
    Code::InterlineSpacing, Code::LegendNotes,     Code::LegendVisibility, Code::LineColor,
    Code::LineStyle,        Code::LineWidth,       Code::Mobility,         Code::Priority,
    Code::Resizability,     Code::Rotation,        Code::Scaling,          Code::Selectability,
    Code::TextSeparator,    Code::SymbolName,      Code::Symmetry,         Code::TextAlignment,
    Code::TextAngle,        Code::TextColor,       Code::TextFont,         Code::TextSize,
    Code::Visibility,       Code::XScaling,        Code::YScaling};

// The steps of a filter copy; the two kinds differ in the frame order and in their values.
struct FilterCodes {
  // The tables below fill these members by position, and all five have the same type, so swapping
  // two of them still compiles but changes which codes Link leaves out: it skips frame and symbol
  // and takes the other three.
  Codes fill;
  Codes frame;
  Codes lines;
  Codes symbol;
  Codes text;
};

// The bounds sit in two groups, LowerValue with the lines and UpperValue with the text. Both
// groups are copied in every mode, so a copy of the effects also moves the target's range.
constexpr FilterCodes kBoundedFilterCodes = {
    {Code::FillColor, Code::FillStyle, Code::HatchStyle},
    {Code::FrameHatchStyle, Code::FrameFillColor, Code::FrameFillStyle, Code::FrameLineColor,
     Code::FrameLineStyle, Code::FrameLineWidth, Code::FrameVisibility},
    {Code::LegendNotes, Code::LegendVisibility, Code::LineColor, Code::LineStyle, Code::LineWidth,
     Code::LowerValue},
    {Code::Rotation, Code::Scaling, Code::SymbolName, Code::Symmetry, Code::XScaling,
     Code::YScaling},
    {Code::FilterStatus, Code::TextAlignment, Code::TextAngle, Code::TextColor, Code::TextFont,
     Code::TextSize, Code::UpperValue, Code::Visibility},
};

// The fill and symbol groups are taken from the bounded table, which must therefore stand first; a
// code added to either of them there applies to discrete filters as well. FilterValue takes the
// place of the two bounds.
constexpr FilterCodes kDiscreteFilterCodes = {
    kBoundedFilterCodes.fill,
    {Code::FrameFillColor, Code::FrameFillStyle, Code::FrameHatchStyle, Code::FrameLineColor,
     Code::FrameLineStyle, Code::FrameLineWidth, Code::FrameVisibility},
    {Code::LegendNotes, Code::LegendVisibility, Code::LineColor, Code::LineStyle, Code::LineWidth},
    kBoundedFilterCodes.symbol,
    {Code::FilterStatus, Code::TextAlignment, Code::TextAngle, Code::TextColor, Code::TextFont,
     Code::TextSize, Code::FilterValue, Code::Visibility},
};

// Sets on the target each effect the source has set, with the source's value.
template <class Owner>
void CopyEffects(Owner& target, Owner& source, Codes codes) {
  // The codes are copied one by one with no way back: if a call fails, the exception leaves the
  // effects already written on the target.
  for (Code code : codes) {
    const LONG number = CodeNumber(code);
    VARIANT_BOOL set = VARIANT_FALSE;
    com::ThrowIfFailed(source.IsEffectSet(number, &set));
    // An effect the source has not set is skipped, not removed from the target. If the source sets
    // only FillColor, a target with its own FillStyle gets the new color and keeps that style.
    if (set == VARIANT_FALSE) continue;
    com::Variant value;
    com::ThrowIfFailed(source.GetEffect(number, &value));
    com::ThrowIfFailed(target.SetEffect(number, value));
  }
}

// Nothing is removed from the target first. All takes every step; Link takes fill, lines, text and
// pattern models and ends there; another mode takes the five code groups and the sub-symbol
// effects, but no pattern models.
void CopyFilterEffects(IVxFilter& target, IVxFilter& source, CopyMode mode,
                       const FilterCodes& codes) {
  CopyEffects(target, source, codes.fill);
  if (mode != CopyMode::Link) CopyEffects(target, source, codes.frame);
  CopyEffects(target, source, codes.lines);
  if (mode != CopyMode::Link) CopyEffects(target, source, codes.symbol);
  CopyEffects(target, source, codes.text);
  if (mode == CopyMode::All || mode == CopyMode::Link) {
    com::ComPtr<IVxPatternModelList> patternModels;
    com::ThrowIfFailed(source.PatternModels(patternModels.ReleaseAndGetAddressOf()));
    ForEachItem<IVxPatternModel>(*patternModels, [&](IVxPatternModel& model) {
      // The source's own model object is handed over, not a duplicate made here.
      com::ThrowIfFailed(target.AddPatternModel(&model));
    });
    // Link ends before the sub-symbol effects, as it also skipped the symbol codes above.
    if (mode == CopyMode::Link) return;
  }
  com::ComPtr<IVxSubSymbolEffectList> effects;
  com::ThrowIfFailed(source.SubSymbolEffects(effects.ReleaseAndGetAddressOf()));
  ForEachItem<IVxSubSymbolEffect>(*effects, [&](IVxSubSymbolEffect& effect) {
    com::Bstr subSymbol;
    com::ThrowIfFailed(effect.SubSymbolName(&subSymbol));
    // This leaves only the callback: an effect without a sub-symbol name has no key to be stored
    // under, so it is passed over and the walk goes on with the next one.
    if (subSymbol.str().empty()) return;
    LONG code = 0;
    com::Variant value;
    com::ThrowIfFailed(effect.Code(&code));
    com::ThrowIfFailed(effect.Value(&value));
    // The effect is stored under the pair of sub-symbol name and code, so one sub-symbol can carry
    // several effects.
    com::ThrowIfFailed(target.SetSubSymbolEffect(subSymbol, code, value));
  });
}

// Creates each filter of `source` on `target` at its position, with its name and values, and
// copies its effects.
template <class Property, class Filter, class Create, class CopyEffectsOf>
void CopyFilters(IVxProperty& target, IVxProperty& source, Create&& create,
                 CopyEffectsOf&& copyEffects) {
  // Both properties are viewed as the same kind before any filter is read, so the caller must have
  // made sure that Property fits the source, and the target must be of that kind too.
  auto sourceKind = Viewed<Property>(source);
  auto targetKind = Viewed<Property>(target);
  com::ComPtr<IVxFilterList> filters;
  com::ThrowIfFailed(sourceKind->Filters(filters.ReleaseAndGetAddressOf()));
  ForEachItem<IVxFilter>(*filters, [&](IVxFilter& filter) {
    LONG position = 0;
    com::Bstr name;
    com::ThrowIfFailed(filter.Position(&position));
    com::ThrowIfFailed(filter.Name(&name));
    // The plain filter goes along because the number of values to read from it depends on the
    // kind: two bounds or a single value.
    com::ComPtr<Filter> made = create(*targetKind, position, name, filter);
    // The effects can follow only now, since they are written on the filter that the call above
    // made.
    copyEffects(made.Get(), Viewed<Filter>(filter).Get());
  });
}

}  // namespace

// Works from the general to the particular: label and text effects, the flag model, then the
// filters with their own effects in the same mode. Both pointers are required. A failure part way
// throws and leaves the earlier steps applied to the target.
void CopyPropertySettings(IVxProperty* target, IVxProperty* source, CopyMode mode) {
  IVxProperty& to = Required(target);
  IVxProperty& from = Required(source);
  CopyEffects(to, from, kLabelEffects);
  if (mode == CopyMode::All || mode == CopyMode::Link) CopyEffects(to, from, kLabelPositions);
  CopyEffects(to, from, kTextEffects);
  // Drawing is the one mode that leaves the target's flag model alone; Link does copy it, though
  // it skips other parts of the filters.
  if (mode != CopyMode::Drawing) {
    com::ComPtr<IVxFlagModel> flagModel;
    com::ThrowIfFailed(from.FlagModel(flagModel.ReleaseAndGetAddressOf()));
    com::ThrowIfFailed(to.SetFlagModel(flagModel.Get()));
  }
  LONG kind = 0;
  com::ThrowIfFailed(from.Kind(&kind));
  // The source's kind picks the branch, and the target is then viewed as that kind. For a property
  // of neither kind the copy ends here, without filters.
  if (kind == kVxBoundedProperty) {
    CopyFilters<IVxBoundedProperty, IVxBoundedFilter>(
        to, from,
        [](IVxBoundedProperty& property, LONG position, const com::Bstr& name, IVxFilter& filter) {
          com::ComPtr<IVxBoundedFilter> made;
          // The bounds are passed at creation, so the new filter has its range from the start,
          // before its effects are copied.
          com::ThrowIfFailed(property.CreateBoundedFilter(
              position, name, FilterEffect(filter, Code::LowerValue),
              FilterEffect(filter, Code::UpperValue), made.ReleaseAndGetAddressOf()));
          return made;
        },
        [&](IVxBoundedFilter* made, IVxBoundedFilter* filter) {
          // The new filter starts without the source's graphic settings; this call adds them and
          // writes the bounds once more as effects, with the same values.
          CopyBoundedFilterEffects(made, filter, mode);
        });
  } else if (kind == kVxDiscreteProperty) {
    CopyFilters<IVxDiscreteProperty, IVxDiscreteFilter>(
        to, from,
        [](IVxDiscreteProperty& property, LONG position, const com::Bstr& name, IVxFilter& filter) {
          com::ComPtr<IVxDiscreteFilter> made;
          com::ThrowIfFailed(property.CreateDiscreteFilter(position, name,
                                                           FilterEffect(filter, Code::FilterValue),
                                                           made.ReleaseAndGetAddressOf()));
          return made;
        },
        [&](IVxDiscreteFilter* made, IVxDiscreteFilter* filter) {
          CopyDiscreteFilterEffects(made, filter, mode);
        });
  }
}

// Can also be used on two existing filters. The target then takes over the source's bounds: with
// 10 and 20 set on the source, a target from 30 to 40 becomes 10 to 20. Its name and position
// stay.
void CopyBoundedFilterEffects(IVxBoundedFilter* target, IVxBoundedFilter* source, CopyMode mode) {
  CopyFilterEffects(Required(target), Required(source), mode, kBoundedFilterCodes);
}

// As for bounded filters, the target's own value is replaced when the source has FilterValue set,
// while its name and position stay.
void CopyDiscreteFilterEffects(IVxDiscreteFilter* target, IVxDiscreteFilter* source,
                               CopyMode mode) {
  CopyFilterEffects(Required(target), Required(source), mode, kDiscreteFilterCodes);
}

// Effects set only on the target survive, so the two types may still differ afterwards.
void CopyElementTypeEffects(IVxElementType* target, IVxElementType* source) {
  CopyEffects(Required(target), Required(source), kElementTypeEffects);
}

bool IsLinkEffect(GraphicParameterCode code) {
  return IsLinkCode(code);
}

}  // namespace designer::VexloUtils
