/*
 * Reduces a chain of scalar references to one scale and offset against its last base, and keeps
 * recent results. A lookup matches both the reference and the edit count it was resolved at, so
 * raising the one shared counter makes every kept entry stale at once. Chains with a reference of
 * another implementation are resolved at each call, since their edits are not counted.
 */
#include "LinearMapping.h"

#include <atomic>
#include <utility>

#include "com/OutParam.h"
#include "surveycore/ScalarReference.h"

namespace surveycore {

namespace {

std::atomic<uint64_t> scalarReferenceEdits{0};

}  // namespace

uint64_t ScalarReferenceEdits() {
  return scalarReferenceEdits.load(std::memory_order_relaxed);
}

void NoteScalarReferenceEdit() {
  scalarReferenceEdits.fetch_add(1, std::memory_order_relaxed);
}

HRESULT LinearMapping::Resolve(IScalarReference* reference, LinearMapping* mapping, bool* own) {
  if (!reference) return E_POINTER;
  if (HRESULT hr = com::CheckOut(mapping); FAILED(hr)) return hr;
  LinearMapping result;
  com::ComPtr<IScalarReference> current(reference);
  if (own) *own = true;
  for (int depth = 0; depth < kMaxBaseChain; ++depth) {
    if (own) {
      if (auto* mine = dynamic_cast<ScalarReference*>(current.Get()))
        mine->NoteMapped();
      else
        *own = false;
    }
    com::ComPtr<IScalarReference> base;
    if (HRESULT hr = current->Base(base.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
    if (!base) {
      if (HRESULT hr = current->UnitCategory(&result.category); FAILED(hr)) return hr;
      result.root = std::move(current);
      *mapping = std::move(result);
      return S_OK;
    }
    // Factor 2, offset 3, then factor 10, offset 1 give scale 20, offset 31: 1 becomes 5, then 51.
    double factor = 1.0;
    double offset = 0.0;
    if (HRESULT hr = current->Factor(&factor); FAILED(hr)) return hr;
    if (HRESULT hr = current->Offset(&offset); FAILED(hr)) return hr;
    // A value that is x in `current` is x * factor + offset in `base`.
    result.offset = result.offset * factor + offset;
    result.scale *= factor;
    current = std::move(base);
  }
  // A chain of 64 references still resolves; a longer one or a loop ends here.
  return E_FAIL;
}

HRESULT ResolvedMappings::Resolve(IScalarReference* from, IScalarReference* to,
                                  const LinearMapping** fromMapping,
                                  const LinearMapping** toMapping, bool* kept) {
  // Read before resolving, so an edit made meanwhile leaves the new entry with an old count, and
  // the next lookup misses it.
  const uint64_t edits = ScalarReferenceEdits();
  int fromIndex = -1, toIndex = -1;
  if (HRESULT hr = Find(from, edits, -1, &foreign_[0], &fromIndex, fromMapping); FAILED(hr))
    return hr;
  HRESULT hr = Find(to, edits, fromIndex, &foreign_[1], &toIndex, toMapping);
  if (kept) *kept = SUCCEEDED(hr) && fromIndex >= 0 && toIndex >= 0;
  return hr;
}

HRESULT ResolvedMappings::Find(IScalarReference* reference, uint64_t edits, int kept,
                               LinearMapping* foreign, int* index, const LinearMapping** mapping) {
  for (int i = 0; i < kEntries; ++i)
    if (entries_[i].reference.Get() == reference && entries_[i].edits == edits) {
      *index = i;
      *mapping = &entries_[i].mapping;
      return S_OK;
    }
  LinearMapping resolved;
  bool own = false;
  if (HRESULT hr = LinearMapping::Resolve(reference, &resolved, &own); FAILED(hr)) return hr;
  if (!own) {
    *foreign = std::move(resolved);
    *index = -1;
    *mapping = foreign;
    return S_OK;
  }
  // The first mapping may be a hit in the very entry due for reuse; filling it would change the
  // mapping already handed out. With both at 3, the second goes to 4.
  if (next_ == kept) next_ = (next_ + 1) % kEntries;
  *index = next_;
  next_ = (next_ + 1) % kEntries;
  entries_[*index] = {com::ComPtr<IScalarReference>(reference), std::move(resolved), edits};
  *mapping = &entries_[*index].mapping;
  return S_OK;
}

bool LinearMapping::SharesRootWith(const LinearMapping& other) const {
  // Roots without a category are not alike for that; they must be the same object.
  if (category != GUID_NULL && category == other.category) return true;
  return root && other.root && com::IsSameObject(root.Get(), other.root.Get());
}

}  // namespace surveycore
