/*
 * Keeps a drawing rule as properties and draws geometries with it. Layers and field mappings are
 * rows among those properties, reached through row views made anew in each method, while effects
 * are handled by helpers working on the same properties. Draw first runs the geometry through the
 * effects and then gives the one resulting shape to the layers in order. The methods that edit
 * layers, effects or mappings call Changed once the rows are altered.
 */
#include "display/RepresentationRule.h"

#include <algorithm>

#include "EffectRows.h"
#include "IndexedRows.h"
#include "RuleParts.h"

namespace display {
namespace {

constexpr const char* kRuleLayerColumn = "Layer";
constexpr const char* kMappingFieldColumn = "MappingField";
constexpr const char* kMappingAttributeColumn = "MappingAttribute";
constexpr const char* kMappingOwnerColumn = "MappingOwner";

IndexedRows RuleLayerRows(Properties& values) {
  return IndexedRows(values, "LayerCount", {kRuleLayerColumn});
}

// The order of the columns is the order in which SetMapping lists the values of a new row: field,
// attribute, path of the owner.
IndexedRows MappingRows(Properties& values) {
  return IndexedRows(values, "MappingCount",
                     {kMappingFieldColumn, kMappingAttributeColumn, kMappingOwnerColumn});
}

}  // namespace

HRESULT RepresentationRuleClass::FinalConstruct() {
  Put("Name", std::string());
  // Stands for a rule in no collection; the rule collection puts in the real id when it adds or
  // loads the rule.
  Put("RuleID", int32_t{-1});
  return S_OK;
}

HRESULT RepresentationRuleClass::LayerCount(LONG* count) {
  return com::Out(count, static_cast<LONG>(RuleLayerRows(Values()).Count()));
}

HRESULT RepresentationRuleClass::Layer(LONG index, IBasicSymbol** layer) {
  if (HRESULT hr = com::CheckOut(layer); FAILED(hr)) return hr;
  const IndexedRows rows = RuleLayerRows(Values());
  if (!rows.Has(index)) return E_INVALIDARG;
  // The row holds a bare IUnknown, so the layer interface is asked for again on the way out.
  const auto& held = std::get<com::ComPtr<IUnknown>>(*rows.At(kRuleLayerColumn, index));
  return com::Out(layer, held.As<IBasicSymbol>());
}

HRESULT RepresentationRuleClass::InsertLayer(LONG index, IBasicSymbol* layer) {
  if (!layer) return E_POINTER;
  if (index < 0) return E_INVALIDARG;
  if (HRESULT hr = com::InjectedResult("IRepresentationRule.InsertLayer"); FAILED(hr)) return hr;
  IndexedRows rows = RuleLayerRows(Values());
  // A layer already held is moved and not entered twice. An index past the end is cut: with three
  // layers, index 9 moves a held layer to 2 but inserts a new one at 3.
  const int32_t held = rows.Find(kRuleLayerColumn, layer);
  if (held >= 0)
    rows.Move(held, std::min<int32_t>(index, rows.Count() - 1));
  else
    rows.Insert(std::min<int32_t>(index, rows.Count()), {com::ComPtr<IUnknown>(layer)});
  Changed();
  return S_OK;
}

HRESULT RepresentationRuleClass::RemoveLayer(LONG index) {
  IndexedRows rows = RuleLayerRows(Values());
  if (!rows.Has(index)) return E_INVALIDARG;
  rows.Remove(index);
  Changed();
  return S_OK;
}

HRESULT RepresentationRuleClass::Name(com::Bstr* name) {
  return ReadValue("", "Name", name);
}

HRESULT RepresentationRuleClass::SetName(const com::Bstr& name) {
  return WriteValue("", "Name", name);
}

// Index -1 draws all layers and any other index just that one. The effects run once, before the
// layers, so all of them draw the same shape.
HRESULT RepresentationRuleClass::Draw(LONG layerIndex, IGeometry* geometry,
                                      IDrawingDisplay* display) {
  if (!geometry || !display) return E_POINTER;
  const IndexedRows rows = RuleLayerRows(Values());
  if (layerIndex != -1 && !rows.Has(layerIndex)) return E_INVALIDARG;
  com::ComPtr<IGeometry> shape;
  if (HRESULT hr = Apply(geometry, shape.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
  if (!shape) return S_OK;  // the global effects take nothing of this geometry
  const int32_t first = layerIndex == -1 ? 0 : layerIndex;
  // With four layers, -1 gives 0 to 3 and index 2 gives 2 to 2. Without layers `last` is -1 and
  // the loop does not run.
  const int32_t last = layerIndex == -1 ? rows.Count() - 1 : layerIndex;
  for (int32_t i = first; i <= last; ++i) {
    com::ComPtr<IBasicSymbol> layer;
    if (HRESULT hr = Layer(i, layer.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
    // The first layer that fails ends the drawing, and what earlier layers drew stays drawn.
    if (HRESULT hr = layer->Draw(shape.Get(), display); FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT RepresentationRuleClass::RuleID(LONG* id) {
  return ReadValue("", "RuleID", id);
}

void RepresentationRuleClass::SetRuleID(LONG id) {
  Put("RuleID", static_cast<int32_t>(id));
}

HRESULT RepresentationRuleClass::EffectCount(LONG* count) {
  return EffectCountOf(Values(), count);
}

HRESULT RepresentationRuleClass::Effect(LONG index, IGeometricEffect** effect) {
  return EffectOf(Values(), index, effect);
}

HRESULT RepresentationRuleClass::InsertEffect(LONG index, IGeometricEffect* effect) {
  const HRESULT hr = InsertEffectInto(Values(), index, effect);
  // A refused effect has altered nothing, so no change is announced.
  if (SUCCEEDED(hr)) Changed();
  return hr;
}

HRESULT RepresentationRuleClass::RemoveEffect(LONG index) {
  const HRESULT hr = RemoveEffectFrom(Values(), index);
  if (SUCCEEDED(hr)) Changed();
  return hr;
}

HRESULT RepresentationRuleClass::OutputType(LONG inputType, LONG* outputType) {
  return EffectsOutputType(Values(), inputType, outputType);
}

// Lets the whole rule act as a single effect, which is how the drawing context runs all its
// effects with one call.
HRESULT RepresentationRuleClass::Apply(IGeometry* geometry, IGeometry** result) {
  return ApplyEffects(Values(), geometry, result);
}

HRESULT RepresentationRuleClass::Reset() {
  nextMapping_ = 0;
  return S_OK;
}

HRESULT RepresentationRuleClass::Next(com::Bstr* fieldName, LONG* attributeId,
                                      IGraphicAttributes** owner) {
  if (!fieldName || !attributeId || !owner) return E_POINTER;
  *owner = nullptr;
  const IndexedRows rows = MappingRows(Values());
  while (rows.Has(nextMapping_)) {
    // The cursor moves on before the part is looked up, so a row that is skipped does not hold up
    // the walk.
    const int32_t row = nextMapping_++;
    // Mappings store a path and not a pointer, so the part is found anew at each step.
    const auto part = RulePartAt(this, std::get<std::string>(*rows.At(kMappingOwnerColumn, row)));
    if (!part) continue;  // its part is gone
    *fieldName = com::Bstr(std::get<std::string>(*rows.At(kMappingFieldColumn, row)));
    *attributeId = std::get<int32_t>(*rows.At(kMappingAttributeColumn, row));
    return com::Out(owner, part);
  }
  return S_FALSE;
}

HRESULT RepresentationRuleClass::SetMapping(IGraphicAttributes* owner, LONG attributeId,
                                            const com::Bstr& fieldName) {
  if (!owner) return E_POINTER;
  const std::string path = RulePartPath(this, owner);
  if (path.empty()) return E_INVALIDARG;
  IndexedRows rows = MappingRows(Values());
  // Drops the old row for this part and attribute first, which keeps each pair to one row and lets
  // the search stop at the first match.
  for (int32_t i = 0; i < rows.Count(); ++i)
    if (std::get<std::string>(*rows.At(kMappingOwnerColumn, i)) == path &&
        std::get<int32_t>(*rows.At(kMappingAttributeColumn, i)) == attributeId) {
      rows.Remove(i);
      break;
    }
  // An empty field name leaves the mapping removed. A changed one goes in as the last row and so
  // moves to the end of the walk.
  if (!fieldName.str().empty())
    rows.Insert(rows.Count(), {fieldName.str(), static_cast<int32_t>(attributeId), path});
  Changed();
  return S_OK;
}

}  // namespace display
