/*
 * Translates between a part of a rule and the text that names its place. Both directions use one
 * walk, which builds the names as it goes and ends when its visitor answers true, so a place
 * written for a rule finds the matching part in another rule of the same shape. The walk takes the
 * global effects first, then for each layer the layer itself, its effects and the part it holds.
 */
#include "RuleParts.h"

#include <functional>

namespace display {
namespace {

// Calls `visit` with each part of the rule and its place until it answers true.
void VisitRuleParts(IRepresentationRule* rule,
                    const std::function<bool(const std::string&, IUnknown*)>& visit) {
  // Answers true when the visitor has ended the walk, which the caller must then leave too. A
  // holder without effects counts as not ended. With the prefix "L2", the second effect is named
  // "L2E1".
  auto visitEffects = [&](IUnknown* holder, const std::string& prefix) {
    const auto effects = com::ComPtr<IUnknown>(holder).As<IGeometricEffects>();
    LONG count = 0;
    if (!effects || FAILED(effects->EffectCount(&count))) return false;
    for (LONG i = 0; i < count; ++i) {
      com::ComPtr<IGeometricEffect> effect;
      if (SUCCEEDED(effects->Effect(i, effect.ReleaseAndGetAddressOf())) &&
          visit(prefix + "E" + std::to_string(i), effect.Get()))
        return true;
    }
    return false;
  };
  if (!rule || visitEffects(rule, "")) return;
  LONG layers = 0;
  rule->LayerCount(&layers);
  for (LONG j = 0; j < layers; ++j) {
    com::ComPtr<IBasicSymbol> layer;
    // A layer that cannot be had is skipped but keeps its number, so the places of later layers do
    // not shift.
    if (FAILED(rule->Layer(j, layer.ReleaseAndGetAddressOf()))) continue;
    const std::string place = "L" + std::to_string(j);
    if (visit(place, layer.Get()) || visitEffects(layer.Get(), place)) return;
    com::ComPtr<IUnknown> held;
    // The first of marker, line and fill that the layer supports decides which part is asked for;
    // a layer that holds none has no "P" place.
    if (const auto marker = layer.As<IBasicMarkerSymbol>()) {
      com::ComPtr<IMarkerPlacement> placement;
      marker->MarkerPlacement(placement.ReleaseAndGetAddressOf());
      held = placement;
    } else if (const auto line = layer.As<IBasicLineSymbol>()) {
      com::ComPtr<IStroke> stroke;
      line->Stroke(stroke.ReleaseAndGetAddressOf());
      held = stroke;
    } else if (const auto fill = layer.As<IBasicFillSymbol>()) {
      com::ComPtr<IFillPattern> pattern;
      fill->FillPattern(pattern.ReleaseAndGetAddressOf());
      held = pattern;
    }
    if (held && visit(place + "P", held.Get())) return;
  }
}

}  // namespace

std::string RulePartPath(IRepresentationRule* rule, IUnknown* owner) {
  std::string found;
  if (!owner) return found;
  VisitRuleParts(rule, [&](const std::string& path, IUnknown* part) {
    // Compared as COM objects, because the owner may be passed through another interface than the
    // one the walk meets.
    if (!com::IsSameObject(part, owner)) return false;
    found = path;
    return true;
  });
  return found;
}

com::ComPtr<IGraphicAttributes> RulePartAt(IRepresentationRule* rule, std::string_view path) {
  com::ComPtr<IGraphicAttributes> found;
  VisitRuleParts(rule, [&](const std::string& place, IUnknown* part) {
    if (place != path) return false;
    // Null when the part has no graphic attributes; the walk ends all the same, as no other part
    // has this place.
    found = com::ComPtr<IUnknown>(part).As<IGraphicAttributes>();
    return true;
  });
  return found;
}

}  // namespace display
