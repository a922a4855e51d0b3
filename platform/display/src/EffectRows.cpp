/*
 * Keeps geometric effects as numbered rows of a property set and runs them as a chain, each effect
 * taking what the one before produced. The functions build an IndexedRows over the caller's values
 * on each call, so no list is held here between calls.
 */
#include "EffectRows.h"

#include "IndexedRows.h"

namespace display {
namespace {

constexpr const char* kEffectColumn = "Effect";

IndexedRows EffectRows(Properties& values) {
  return IndexedRows(values, "EffectCount", {kEffectColumn});
}

// The index must already be known to be in range, since what At returns is dereferenced without a
// check.
com::ComPtr<IGeometricEffect> EffectAt(const IndexedRows& rows, int32_t index) {
  const auto& held = std::get<com::ComPtr<IUnknown>>(*rows.At(kEffectColumn, index));
  return held.As<IGeometricEffect>();
}

}  // namespace

HRESULT EffectCountOf(Properties& values, LONG* count) {
  return com::Out(count, static_cast<LONG>(EffectRows(values).Count()));
}

HRESULT EffectOf(Properties& values, LONG index, IGeometricEffect** effect) {
  if (HRESULT hr = com::CheckOut(effect); FAILED(hr)) return hr;
  const IndexedRows rows = EffectRows(values);
  if (!rows.Has(index)) return E_INVALIDARG;
  return com::Out(effect, EffectAt(rows, index));
}

HRESULT InsertEffectInto(Properties& values, LONG index, IGeometricEffect* effect) {
  if (!effect) return E_POINTER;
  // Asked before the rows are touched, so a failure made on demand leaves the list as it was.
  if (HRESULT hr = com::InjectedResult("IGeometricEffects.InsertEffect"); FAILED(hr)) return hr;
  IndexedRows rows = EffectRows(values);
  // An index equal to the count appends: with two effects 0 to 2 are accepted here, while reading
  // or removing takes 0 or 1.
  if (index < 0 || index > rows.Count()) return E_INVALIDARG;
  rows.Insert(index, {com::ComPtr<IUnknown>(effect)});
  return S_OK;
}

HRESULT RemoveEffectFrom(Properties& values, LONG index) {
  IndexedRows rows = EffectRows(values);
  if (!rows.Has(index)) return E_INVALIDARG;
  rows.Remove(index);
  return S_OK;
}

HRESULT EffectsOutputType(Properties& values, LONG inputType, LONG* outputType) {
  if (!outputType) return E_POINTER;
  const IndexedRows rows = EffectRows(values);
  LONG type = inputType;
  // A type of 0 ends the chain and becomes the answer. Without effects the answer is the input
  // type, and on failure outputType is not written.
  for (int32_t i = 0; i < rows.Count() && type != 0; ++i)
    if (HRESULT hr = EffectAt(rows, i)->OutputType(type, &type); FAILED(hr)) return hr;
  *outputType = type;
  return S_OK;
}

HRESULT ApplyEffects(Properties& values, IGeometry* geometry, IGeometry** result) {
  if (HRESULT hr = com::CheckOut(result); FAILED(hr)) return hr;
  const IndexedRows rows = EffectRows(values);
  com::ComPtr<IGeometry> current(geometry);
  // Without effects the result is the very geometry passed in, not a copy. A null from one effect
  // ends the loop, so the next is not called with it.
  for (int32_t i = 0; i < rows.Count() && current; ++i) {
    com::ComPtr<IGeometry> next;
    if (HRESULT hr = EffectAt(rows, i)->Apply(current.Get(), next.ReleaseAndGetAddressOf());
        FAILED(hr))
      return hr;
    current = next;
  }
  return com::Out(result, current);
}

}  // namespace display
